// The browser's services the game's web backend calls (src/platform/web/Browser*.cpp): the share
// sheet, links, vibration, notifications, and the page around the canvas. Each call returns at
// once; what a promise settles to is queued under its service's name ("share", "link",
// "notify") as a kind and texts, and the C++ side takes it from its pump (PageOutcomes.h).
// Compiled into quillmere.js (--pre-js), so it runs before the game.
Module.quillmere = (function () {
  var outcomes = {};
  var SEPARATOR = "\x1f";

  function settle(service, kind, texts) {
    (outcomes[service] = outcomes[service] || []).push(
      [kind].concat(texts.map(function (t) { return String(t).split(SEPARATOR).join(" "); }))
        .join(SEPARATOR));
  }

  function reason(error) {
    return (error && (error.message || error.name)) || String(error);
  }

  function copyText(text) {
    if (!navigator.clipboard || !navigator.clipboard.writeText)
      return Promise.reject(new Error("this browser has no clipboard to write to"));
    return navigator.clipboard.writeText(text);
  }

  // Runs `ask` at the player's next tap, click or key: browsers ask for permissions only in
  // answer to a gesture.
  function atNextGesture(ask) {
    var types = ["pointerup", "touchend", "keydown"];
    function once() {
      types.forEach(function (t) { window.removeEventListener(t, once, true); });
      ask();
    }
    types.forEach(function (t) { window.addEventListener(t, once, true); });
  }

  var askedForNotifications = false;

  function showNotification(title, text) {
    var options = { body: text, icon: "icons/quillmere-192.png", tag: "quillmere-reminder" };
    // A phone's browser shows notifications only through the service worker.
    if (navigator.serviceWorker && navigator.serviceWorker.controller) {
      return navigator.serviceWorker.ready.then(function (registration) {
        return registration.showNotification(title, options);
      });
    }
    return new Promise(function (resolve) {
      new Notification(title, options);
      resolve();
    });
  }

  return {
    outcomeBytes: function (service) {
      var queue = outcomes[service];
      return queue && queue.length ? lengthBytesUTF8(queue[0]) + 1 : 0;
    },
    takeOutcome: function (service) {
      return outcomes[service].shift();
    },

    share: function (subject, text) {
      function copy() {
        copyText(text).then(function () { settle("share", "copied", [subject]); },
                            function (e) { settle("share", "failed", [subject, reason(e)]); });
      }
      var data = { title: subject, text: text };
      if (!navigator.share || (navigator.canShare && !navigator.canShare(data))) return copy();
      navigator.share(data).then(function () { settle("share", "shared", [subject]); },
                                 function (e) {
                                   // The player closed the sheet; any other refusal (no
                                   // gesture, not allowed) falls back to the clipboard.
                                   if (e && e.name === "AbortError")
                                     settle("share", "cancelled", [subject]);
                                   else copy();
                                 });
    },

    openLink: function (url) {
      var tab = window.open(url, "_blank");
      if (tab) {
        tab.opener = null;
        settle("link", "opened", [url]);
        return;
      }
      copyText(url).then(function () { settle("link", "copied", [url]); },
                         function (e) { settle("link", "failed", [url, reason(e)]); });
    },

    vibrate: function (length_ms) {
      if (typeof navigator.vibrate !== "function") return false;
      // Before the player's first tap the browser refuses, with a console line each time.
      var active = navigator.userActivation;
      if (!active || active.hasBeenActive) navigator.vibrate(length_ms);
      return true;
    },

    notify: function (id, title, text) {
      if (typeof Notification === "undefined") {
        settle("notify", "off", [id, "this browser has no notifications"]);
        return;
      }
      if (Notification.permission === "granted") {
        showNotification(title, text).then(function () {
          console.log("[page] notification shown: " + title);
          settle("notify", "shown", [id]);
        },
                                           function (e) {
                                             settle("notify", "off", [id, reason(e)]);
                                           });
        return;
      }
      if (Notification.permission === "denied") {
        settle("notify", "off", [id, "the player has not allowed notifications"]);
        return;
      }
      settle("notify", "off", [id, "the player has not allowed notifications yet (asked at the next tap)"]);
      if (askedForNotifications) return;
      askedForNotifications = true;
      atNextGesture(function () {
        Notification.requestPermission().then(function (answer) {
          console.log("[page] notifications: " + answer);
        });
      });
    },

    // The page around the canvas (web/page.js), when there is one.
    page: function (method, first, second) {
      var page = Module.quillmerePage;
      if (page && typeof page[method] === "function") page[method](first, second);
    },

    saveStorageNow: function () {
      if (Module.quillmereStorage) Module.quillmereStorage.saveNow();
    },
  };
})();
