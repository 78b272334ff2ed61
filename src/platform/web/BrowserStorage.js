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
//  - A full quota is a warning to the player and the log ("[page] storage: ..."), and play goes
//    on in memory: the art cache (which can be painted again) is given up first to make room,
//    and every later change tries again, until one succeeds.
//  - A browser with no IndexedDB (or one that refuses it) keeps nothing beyond the tab, and
//    says so once.
// Damaged contents are the game's to find: its stores move a damaged file aside and start
// afresh, as on the desktop. Compiled into quillmere.js (--pre-js), ahead of the game.
Module.quillmereStorage = (function () {
  var ROOT = "/home/web_user";
  var CACHE = ROOT + "/.cache/"; // what can be made again
  var DATABASE = "quillmere", STORE = "files";
  var db = null;
  var changed = new Set();
  var timer = null, saving = false, full = false;

  function log(text) { console.log("[page] storage: " + text); }
  function warn(text) {
    console.warn("[page] storage: " + text);
    Module.quillmere.page("storageWarning", text);
  }

  function absolute(path) {
    if (typeof path !== "string") path = FS.getPath(path); // a node
    return PATH.normalize(path.charAt(0) === "/" ? path : FS.cwd() + "/" + path);
  }
  function kept(path) { return path === ROOT || path.indexOf(ROOT + "/") === 0; }

  function mark(path) {
    path = absolute(path);
    if (!kept(path) || !db) return;
    changed.add(path);
    if (timer === null) timer = setTimeout(save, 0);
  }

  // Every change to the file system goes through one of these.
  function watchChanges() {
    function after(name, paths) {
      var original = FS[name];
      FS[name] = function () {
        var result = original.apply(FS, arguments);
        paths(arguments, result).forEach(mark);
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

  function save() {
    timer = null;
    if (saving || !db || changed.size === 0) return;
    // The art cache waits for the rest: when the quota runs out it must not take a ledger
    // write down with it.
    var paths = Array.from(changed);
    var precious = paths.filter(function (p) { return p.indexOf(CACHE) !== 0; });
    var batch = precious.length ? precious : paths;
    batch.forEach(function (p) { changed.delete(p); });
    var transaction;
    try {
      transaction = db.transaction(STORE, "readwrite");
    } catch (e) {
      batch.forEach(function (p) { changed.add(p); });
      warn("cannot save (" + e.message + "); the game goes on, keeping its files in memory");
      return;
    }
    var store = transaction.objectStore(STORE);
    var saved = new Set(), files = [];
    batch.forEach(function (p) { record(store, p, saved, files); });
    saving = true;
    transaction.oncomplete = function () {
      saving = false;
      if (full && precious.length) {
        full = false;
        log("saved again after running out of room");
        Module.quillmere.page("storageWarning", "");
      }
      if (changed.size && timer === null) timer = setTimeout(save, 0);
      if (precious.length && files.length) log("saved " + files.join(", "));
    };
    transaction.onabort = function () {
      saving = false;
      batch.forEach(function (p) { changed.add(p); });
      var error = transaction.error;
      var quota = error && error.name === "QuotaExceededError";
      if (!quota) {
        warn("cannot save (" + (error ? error.message : "the transaction was aborted") +
             "); the game goes on, keeping its files in memory");
        return;
      }
      if (!precious.length) {
        // Only the art cache did not fit: it is painted again next time.
        paths.forEach(function (p) { changed.delete(p); });
        log("the browser's storage is full: the art cache stays in memory");
        return;
      }
      if (!full) {
        full = true;
        warn("the browser's storage is full: your progress is kept until this tab closes. " +
             "Free some space (or allow this site more) to keep it.");
        // The art cache can be painted again: give its room to what cannot.
        var clearing = db.transaction(STORE, "readwrite");
        clearing.objectStore(STORE).delete(IDBKeyRange.bound(CACHE, CACHE + "\uffff"));
        clearing.oncomplete = function () {
          log("dropped the stored art cache to make room");
          if (timer === null) timer = setTimeout(save, 0);
        };
      }
      // Otherwise the next change tries again.
    };
    if (transaction.commit) transaction.commit();
  }

  function restore(done) {
    var request;
    try {
      request = indexedDB.open(DATABASE, 1);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
    request.onerror = function () { done(request.error); };
    request.onblocked = function () { done(new Error("another tab holds an older storage")); };
    request.onsuccess = function () {
      var opened = request.result;
      var read = opened.transaction(STORE, "readonly").objectStore(STORE);
      var keys = read.getAllKeys(), values = read.getAll();
      values.onerror = function () { done(values.error); };
      values.onsuccess = function () {
        var files = 0, bytes = 0, skipped = 0;
        keys.result.forEach(function (path, i) {
          var entry = values.result[i];
          if (typeof path !== "string" || !kept(path)) return;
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
        // A tab that opens a newer version of the site takes the database over.
        db.onversionchange = function () { db.close(); db = null; };
        log("restored " + files + " file(s), " + bytes + " bytes" +
            (skipped ? "; " + skipped + " unreadable entr(ies) left out" : ""));
        done(null);
      };
    };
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
      warn("this browser keeps nothing: your progress lasts until this tab closes");
      return;
    }
    addRunDependency("quillmere-storage");
    restore(function (error) {
      if (error) {
        warn("cannot be opened (" + (error.message || error.name) +
             "): your progress lasts until this tab closes");
      } else {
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
