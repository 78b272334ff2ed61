// The game's files live in its home folder (/home/web_user: the preferences, the local
// platform's ledger with its match records, the reminders, the art cache), in memory as
// emscripten's file system keeps them, and in the browser's IndexedDB (database "quillmere",
// store "files": one entry per file, { data: bytes }, or per folder, { folder: true }, keyed by
// its path), so that they outlive the tab.
//  - Before the game starts, the stored files are put back (a run dependency holds main()).
//  - Every change (a write, a truncation, a new file or folder, a rename, a removal) marks its
//    path; the marked paths are saved right after the call that changed them returns, all in
//    one transaction, so what is stored is always what a finished frame left: a preferences
//    flush, a ledger write, a record's rename, each whole. A hidden page saves at once.
//  - A save that fails (the quota or the disk is full, the browser closed the database) is a
//    warning to the player and the log ("[page] storage: ..."), and play goes on in memory; the
//    art cache (which can be painted again) gives up its room first, and saving is tried again
//    at each change and every few seconds, with the browser's database opened again when it was
//    closed, until it succeeds ("[page] storage: saved again").
//  - A browser with no IndexedDB (or one that refuses it) keeps nothing beyond the tab, and
//    says so.
// Damaged contents are the game's to find: its stores move a damaged file aside and start
// afresh, as on the desktop. Compiled into quillmere.js (--pre-js), ahead of the game.
Module.quillmereStorage = (function () {
  var ROOT = "/home/web_user";
  var CACHE = ROOT + "/.cache/"; // what can be made again
  var DATABASE = "quillmere", STORE = "files";
  var RETRY_MS = 5000;
  var kept = false;  // the stored files are back: changes are kept from now on
  var db = null;     // the open database; null while it is (re)opened
  var changed = new Set();
  var timer = null, retry = null, saving = false;
  var failing = false, cacheFailing = false, cacheDropped = false;

  function log(text) { console.log("[page] storage: " + text); }
  function warn(text) {
    console.warn("[page] storage: " + text);
    Module.quillmere.page("storageWarning", text);
  }

  function absolute(path) {
    if (typeof path !== "string") path = FS.getPath(path); // a node
    return PATH.normalize(path.charAt(0) === "/" ? path : FS.cwd() + "/" + path);
  }
  function inRoot(path) { return path === ROOT || path.indexOf(ROOT + "/") === 0; }

  function soon() {
    if (timer === null) timer = setTimeout(save, 0);
  }

  function mark(path) {
    path = absolute(path);
    if (!kept || !inRoot(path)) return;
    changed.add(path);
    soon();
  }

  // Every change to the file system goes through one of these.
  function watchChanges() {
    function after(name, paths) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(FS, arguments);
        paths(arguments).forEach(mark);
        return result;
      };
    }
    after("write", function (a) { return [a[0].node]; });
    after("truncate", function (a) { return [a[0]]; });
    after("mknod", function (a) { return [a[0]]; });     // new files and folders
    after("rename", function (a) { return [a[0], a[1]]; });
    after("unlink", function (a) { return [a[0]]; });
    after("rmdir", function (a) { return [a[0]]; });
  }

  function lookup(path) {
    try {
      return FS.lookupPath(path, { follow: false }).node;
    } catch (e) {
      return null;
    }
  }

  // Puts `path` as it stands now into `store` (a folder with all it holds: a folder renamed
  // brings its files along), or removes it with all it held. `saved` holds the paths done so
  // far, `files` gains the files put.
  function record(store, path, saved, files) {
    if (saved.has(path)) return;  // a folder already brought it along
    saved.add(path);
    var node = lookup(path);
    if (!node) {
      store.delete(path);
      store.delete(IDBKeyRange.bound(path + "/", path + "/\uffff"));
      return;
    }
    if (FS.isDir(node.mode)) {
      store.put({ folder: true }, path);
      FS.readdir(path).forEach(function (name) {
        if (name !== "." && name !== "..") record(store, path + "/" + name, saved, files);
      });
    } else if (FS.isFile(node.mode)) {
      // A copy: the file may change before the store takes it.
      store.put({ data: FS.readFile(path) }, path);
      files.push(path.slice(ROOT.length + 1));
    }
  }

  function reason(error) {
    return error ? error.message || error.name : "the browser gave no reason";
  }

  // A full quota, or a full disk under it (which Chrome reports as an I/O error).
  function isFull(error) {
    return !!error && (error.name === "QuotaExceededError" ||
                       /NO_SPACE|quota|disk.*full|space/i.test(error.message || ""));
  }

  // Tried again in a while: the save, after opening the database again if it was closed.
  function later() {
    if (retry !== null) return;
    retry = setTimeout(function () {
      retry = null;
      if (db) soon();
      else reopen();
    }, RETRY_MS);
  }

  function failed(error, precious) {
    if (!precious) {
      // Only the art cache did not fit: it is painted again next time.
      if (!cacheFailing) log("the art cache stays in memory (" + reason(error) + ")");
      cacheFailing = true;
    } else if (!failing) {
      failing = true;
      warn(isFull(error)
           ? "the browser's storage is full: progress is kept only until this tab closes. " +
             "Free some space to keep it."
           : "cannot save (" + reason(error) + "): progress is kept only until this tab " +
             "closes.");
    }
    if (precious && isFull(error) && !cacheDropped && db) {
      // The art cache can be painted again: its room goes to what cannot.
      cacheDropped = true;
      try {
        db.transaction(STORE, "readwrite").objectStore(STORE)
          .delete(IDBKeyRange.bound(CACHE, CACHE + "\uffff"));
        log("dropped the stored art cache to make room");
      } catch (e) {}
    }
    if (precious || !db) later();
  }

  function save() {
    timer = null;
    if (saving || !kept || !db || changed.size === 0) return;
    // The art cache waits for the rest: when room runs out it must not take a ledger write
    // down with it.
    var paths = Array.from(changed);
    var precious = paths.filter(function (p) { return p.indexOf(CACHE) !== 0; });
    var batch = precious.length ? precious : paths;
    batch.forEach(function (p) { changed.delete(p); });
    function putBack() {
      // Changed again meanwhile or not, each is saved whole next time.
      if (precious.length) batch.forEach(function (p) { changed.add(p); });
    }
    var transaction;
    try {
      transaction = db.transaction(STORE, "readwrite");
    } catch (e) {
      // The connection is gone (the browser closed it): open it again, then save.
      putBack();
      db = null;
      failed(e, precious.length > 0);
      return;
    }
    var saved = new Set(), files = [];
    try {
      var store = transaction.objectStore(STORE);
      batch.forEach(function (p) { record(store, p, saved, files); });
    } catch (e) {
      // A file the store would not take, or a transaction the browser ended already.
      try {
        transaction.abort();
      } catch (ignored) {}
      putBack();
      failed(e, precious.length > 0);
      return;
    }
    saving = true;
    transaction.oncomplete = function () {
      saving = false;
      if (precious.length && failing) {
        failing = false;
        log("saved again");
        Module.quillmere.page("storageWarning", "");
      }
      if (precious.length && files.length) log("saved " + files.join(", "));
      if (!precious.length) cacheFailing = false;
      if (changed.size) soon();
    };
    transaction.onabort = function () {
      saving = false;
      putBack();
      failed(transaction.error, precious.length > 0);
    };
    if (transaction.commit) transaction.commit();
  }

  function open(done) {
    var request;
    try {
      request = indexedDB.open(DATABASE, 1);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
    request.onerror = function () { done(request.error); };
    request.onsuccess = function () {
      var opened = request.result;
      // Closed by the browser (a disk error, the player clearing the site's data): opened again
      // at the next save.
      opened.onclose = function () {
        if (db === opened) db = null;
        log("the browser closed the storage; it is opened again to save");
        later();
      };
      opened.onversionchange = function () { opened.close(); };
      done(null, opened);
    };
  }

  function reopen() {
    open(function (error, opened) {
      if (error) return failed(error, true);
      db = opened;
      soon();
    });
  }

  function restore(done) {
    var began = performance.now();
    open(function (error, opened) {
      if (error) return done(error);
      var read = opened.transaction(STORE, "readonly").objectStore(STORE);
      var keys = read.getAllKeys(), values = read.getAll();
      values.onerror = function () { done(values.error); };
      values.onsuccess = function () {
        var files = 0, bytes = 0, skipped = 0;
        keys.result.forEach(function (path, i) {
          var entry = values.result[i];
          if (typeof path !== "string" || !inRoot(path)) return;
          try {
            if (entry && entry.folder) {
              FS.mkdirTree(path);
            } else if (entry && entry.data instanceof Uint8Array) {
              FS.mkdirTree(PATH.dirname(path));
              FS.writeFile(path, entry.data);
              files += 1;
              bytes += entry.data.length;
            } else {
              skipped += 1;
            }
          } catch (e) {
            skipped += 1;
          }
        });
        db = opened;
        log("restored " + files + " file(s), " + bytes + " bytes in " +
            Math.round(performance.now() - began) + " ms" +
            (skipped ? "; " + skipped + " unreadable entr(ies) left out" : ""));
        done(null);
      };
    });
  }

  function askToPersist() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (granted) {
      log(granted ? "persistent (the browser will not clear it on its own)"
                  : "best effort (the browser may clear it when space runs low)");
    }, function () {});
  }

  Module.preRun = [].concat(Module.preRun || [], [function () {
    if (typeof indexedDB === "undefined") {
      warn("this browser keeps nothing: your progress lasts only until this tab closes");
      return;
    }
    addRunDependency("quillmere-storage");
    restore(function (error) {
      if (error) {
        warn("cannot be opened (" + reason(error) + "): your progress lasts only until this " +
             "tab closes");
      } else {
        kept = true;
        watchChanges();
        askToPersist();
      }
      removeRunDependency("quillmere-storage");
    });
  }]);

  window.addEventListener("pagehide", function () { save(); });

  return {
    saveNow: save,
    // A file's bytes as they stand (null when there is none), for the page's downloads.
    readFile: function (path) {
      try {
        return FS.readFile(path);
      } catch (e) {
        return null;
      }
    },
  };
})();
