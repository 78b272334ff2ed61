// The page around the game's canvas: it checks the browser has what the game needs, shows the
// download's progress, starts the game (one tab at a time: two would overwrite each other's
// stored files), keeps the site for offline starts (service-worker.js), and offers what the game
// tells it through Module.quillmerePage (src/platform/web/PageBridge.h, BrowserDownloads.h): the
// match record on the results screen, the ledger for export, a warning when the browser's storage
// is full.
// Its own console lines begin with "[page] ", the game's log lines come as they are.
var Module = window.Module || {};

(function () {
  "use strict";

  var byId = document.getElementById.bind(document);
  var canvas = byId("canvas");
  var loading = byId("loading"), progress = byId("progress"), statusLine = byId("status");
  var links = byId("results-links"), recordLink = byId("record-download");
  var ledgerLink = byId("ledger-export");
  var warning = byId("storage-warning"), warningText = byId("storage-warning-text");

  function log(text) { console.log("[page] " + text); }

  function say(text) { statusLine.textContent = text; }

  // What the game cannot run without; null when the browser has it all.
  function missing() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      return { what: "WebAssembly", text: "Quillmere needs a browser that runs WebAssembly, and " +
               "this one does not. Update it, or open the game in a current Chrome, Firefox, " +
               "Safari or Edge." };
    }
    var probe = document.createElement("canvas");
    var gl = probe.getContext("webgl") || probe.getContext("experimental-webgl");
    if (!gl) {
      return { what: "WebGL", text: "Quillmere draws with WebGL, which this browser has turned " +
               "off or cannot use on this device. Turn on hardware acceleration in the " +
               "browser's settings, or try another browser." };
    }
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return null;
  }

  function stop(text) {
    loading.hidden = true;
    byId("page-message-text").textContent = text;
    byId("page-message").hidden = false;
  }

  // --- The download's progress: the code (.wasm) and the data (.data) by their bytes. ---
  var parts = {};  // name -> { loaded, total }
  var sizes = null;  // the build's sizes (site-files.json), once known

  function showProgress() {
    var loaded = 0, total = 0;
    ["quillmere.wasm", "quillmere.data"].forEach(function (name) {
      var part = parts[name] || { loaded: 0, total: 0 };
      // The build's own sizes first: a server that compresses sends other lengths.
      var size = (sizes && sizes[name] ? sizes[name].size : 0) || part.total;
      loaded += Math.min(part.loaded, size || part.loaded);
      total += size;
    });
    if (!total) return;
    var fraction = Math.min(1, loaded / total);
    progress.value = fraction;
    say(fraction < 1 ? "Downloading... " + Math.floor(fraction * 100) + "%" : "Starting...");
  }

  function part(name, loaded, total) {
    var before = parts[name];
    parts[name] = { loaded: loaded, total: total };
    showProgress();
    var step = function (p) { return p && p.total ? Math.floor(4 * p.loaded / p.total) : -1; };
    if (step(parts[name]) !== step(before)) log("loading " + name + ": " + loaded + " of " + total + " bytes");
  }

  fetch("site-files.json").then(function (r) { return r.ok ? r.json() : null; })
    .then(function (site) { if (site) { sizes = site.files; showProgress(); } }, function () {});

  // The code, fetched here to count its bytes; compiled as it arrives all the same. A page the
  // service worker serves has it at once: there emscripten's own fetch keeps the browser's
  // compiled-code cache working.
  function instantiateWithProgress(imports, receive) {
    var name = "quillmere.wasm";
    fetch(name, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error(name + ": " + response.status);
      var total = Number(response.headers.get("Content-Length")) || 0;
      if (!response.body || !window.ReadableStream) return response;
      var reader = response.body.getReader(), loaded = 0;
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (chunk) {
            if (chunk.done) { controller.close(); return; }
            loaded += chunk.value.length;
            part(name, loaded, total);
            controller.enqueue(chunk.value);
          });
        },
      });
      return new Response(counted, { headers: response.headers });
    }).then(function (response) {
      if (WebAssembly.instantiateStreaming)
        return WebAssembly.instantiateStreaming(response, imports);
      return response.arrayBuffer().then(function (b) { return WebAssembly.instantiate(b, imports); });
    }).then(function (result) {
      receive(result.instance, result.module);
    }, function (error) {
      stop("The game could not be loaded (" + error.message + "). Check the connection and reload.");
      log("failed: " + error.message);
    });
    return {};
  }

  // --- What the game tells the page (PageBridge, BrowserDownloads). ---
  var ledgerPath = "", recordUrl = null, ledgerUrl = null;

  // The links go in the bars beside the game's portrait canvas (9:16) when there is room.
  function placeLinks() {
    var w = window.innerWidth, h = window.innerHeight;
    var scale = Math.min(w / 9, h / 16);
    var side = (w - 9 * scale) / 2, below = (h - 16 * scale) / 2;
    links.className = below >= 44 ? "below" : side >= 170 ? "beside" : "over";
    if (links.className === "below") links.style.height = below + "px";
    else links.style.height = "";
    if (links.className === "beside") links.style.width = side + "px";
    else links.style.width = "";
  }
  window.addEventListener("resize", placeLinks);

  Module.quillmerePage = {
    sceneLoaded: function (name) {
      log("scene " + name);
    },
    // The one file offered is the record of the match just played (the results screen's).
    offer: function (fileName, bytes) {
      if (recordUrl) URL.revokeObjectURL(recordUrl);
      recordUrl = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
      recordLink.href = recordUrl;
      recordLink.download = fileName;
      ledgerLink.hidden = !ledgerPath;
      placeLinks();
      links.hidden = false;
      log("record offered: " + fileName + " (" + bytes.length + " bytes)");
    },
    withdraw: function () {
      if (links.hidden) return;
      links.hidden = true;
      if (recordUrl) URL.revokeObjectURL(recordUrl);
      recordUrl = null;
      log("record withdrawn");
    },
    // The one exportable file is the ledger.
    exportable: function (path) {
      ledgerPath = path;
      log("ledger at " + path);
    },
    storageWarning: function (text) {
      warningText.textContent = text.charAt(0).toUpperCase() + text.slice(1);
      warning.hidden = !text;
    },
  };

  // The ledger as it stands between two frames: a whole SQLite file, records included.
  ledgerLink.addEventListener("click", function (event) {
    var bytes = ledgerPath && Module.quillmereStorage.readFile(ledgerPath);
    if (!bytes) {
      event.preventDefault();
      log("no ledger to export yet");
      return;
    }
    if (ledgerUrl) URL.revokeObjectURL(ledgerUrl);
    ledgerUrl = URL.createObjectURL(new Blob([bytes], { type: "application/vnd.sqlite3" }));
    ledgerLink.href = ledgerUrl;
    log("ledger exported: " + bytes.length + " bytes");
  });
  recordLink.addEventListener("click", function () {
    log("record downloaded: " + recordLink.download);
  });
  byId("storage-warning-close").addEventListener("click", function () { warning.hidden = true; });

  // --- The sound: a browser that still holds it back after the first gesture (Safari: it must
  // be resumed inside one) gets it resumed on the next; a hidden page is silent. ---
  function audio() { return Module.SDL2 && Module.SDL2.audioContext; }
  ["pointerdown", "touchend", "keydown"].forEach(function (type) {
    window.addEventListener(type, function () {
      var context = audio();
      if (context && context.state === "suspended" && !document.hidden) context.resume();
    }, true);
  });
  document.addEventListener("visibilitychange", function () {
    var context = audio();
    log(document.hidden ? "hidden" : "shown");
    if (!context) return;
    if (document.hidden && context.state === "running") context.suspend();
    else if (!document.hidden && context.state === "suspended") context.resume();
  });
  // Long presses, pinches and drags belong to the game, never to the page.
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });

  // --- Offline: the service worker keeps the site; it says when it holds all of it. Registered
  // once the game runs, so that it finds the files in the browser's cache instead of
  // downloading them a second time. ---
  function keepOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.addEventListener("message", function (event) {
      if (event.data && event.data.type === "offline-ready")
        log("offline ready: site " + event.data.version);
    });
    navigator.serviceWorker.register("service-worker.js").then(function () {
      return navigator.serviceWorker.ready;
    }).then(function (registration) {
      if (navigator.serviceWorker.controller) registration.active.postMessage("status");
    }, function (error) {
      log("no offline start: " + error.message);
    });
  }

  // --- The game. ---
  var params = new URLSearchParams(location.search);
  Module.canvas = canvas;
  // The game's command line comes from the address: index.html?arg=--seed&arg=42.
  Module.arguments = params.getAll("arg");
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };
  Module.setStatus = function (text) {
    // The data's download, as emscripten's loader reports it: "Downloading data... (n/total)".
    var counted = /\((\d+)\/(\d+)\)/.exec(text || "");
    if (counted) part("quillmere.data", Number(counted[1]), Number(counted[2]));
  };
  Module.onAbort = function (what) {
    stop("The game stopped: " + what + ". Reload the page to play again.");
    log("aborted: " + what);
  };
  Module.postRun = [function () {
    // After the game's first frame, which was asked for before this.
    requestAnimationFrame(function () {
      loading.hidden = true;
      log("started (" + Math.round(performance.now()) + " ms after the page began)");
      keepOffline();
    });
  }];

  function start() {
    if (!navigator.serviceWorker || !navigator.serviceWorker.controller)
      Module.instantiateWasm = instantiateWithProgress;
    else progress.removeAttribute("value");  // all at hand: no bytes to count
    say("Downloading...");
    var script = document.createElement("script");
    script.src = "quillmere.js";
    script.onerror = function () {
      stop("The game could not be loaded. Check the connection and reload.");
      log("failed: quillmere.js");
    };
    document.body.appendChild(script);
    log("loading");
  }

  var lacking = missing();
  if (lacking) {
    stop(lacking.text);
    log("unsupported: no " + lacking.what);
    return;
  }
  if (!navigator.locks) return start();
  // One tab plays at a time; a second one waits until the first closes.
  var waiting = setTimeout(function () {
    say("Quillmere is open in another tab. Close it to play here.");
    log("waiting for another tab");
  }, 1500);
  navigator.locks.request("quillmere-game", function () {
    clearTimeout(waiting);
    start();
    return new Promise(function () {});  // held as long as the page lives
  });
})();
