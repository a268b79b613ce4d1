// The player's saved files in the browser's IndexedDB. Before the game starts they are copied into
// the folder its store uses; after each save of the store the folder is copied back (saved_store),
// every changed file in one transaction, so what is kept is always a state the store committed.
// A transaction that fails (a full quota) leaves the kept files as they were. One tab at a time
// owns the progress: it holds a Web Lock for its life. Another tab says so and waits, and its game
// starts, on the progress the first one kept, when the first one goes.
(function () {
  var store = (Module.huroofStore = {
    folder: "/persistent",
    owner: false, // this tab holds the lock (or the browser has no locks to hold)
    db: null,
    saved: {}, // the bytes of each file as last saved
    saving: false,
    again: false,
    saves: 0,
    failures: 0,
    problem: "",
  });

  var texts = {
    otherTab: "اللعبة مفتوحة في تبويب آخر، فأغلقه لتلعب هنا. · Huroof is open in another tab: close it to play here.",
    noStorage: "هذا المتصفح لا يحفظ تقدّمك. · This browser does not keep the game's progress.",
    notSaved:
      "تعذّر حفظ تقدّمك، وسنعيد المحاولة. · Progress cannot be saved in this browser's storage; the game keeps trying.",
  };
  function notice(text) {
    if (Module.huroofPage) Module.huroofPage.notice("store", text);
  }
  function describe(error) {
    if (!error) return "unknown error";
    if (!error.name) return String(error);
    return error.message ? error.name + ": " + error.message : error.name;
  }
  // Only plain names are files of the folder.
  function plainName(name) {
    return typeof name === "string" && name !== "" && name !== "." && name !== ".." && name.indexOf("/") < 0;
  }

  function openDatabase(done) {
    var request;
    try {
      request = indexedDB.open("huroof", 1);
    } catch (e) {
      return done(null, e);
    }
    request.onupgradeneeded = function () {
      request.result.createObjectStore("files");
    };
    request.onsuccess = function () {
      done(request.result, null);
    };
    request.onerror = function () {
      done(null, request.error);
    };
  }

  // Reads every kept file; `done` gets them by name (none when there is no storage to read).
  function read(done) {
    openDatabase(function (db, error) {
      if (!db) {
        store.problem = describe(error);
        notice(texts.noStorage);
        return done({});
      }
      store.db = db;
      var files = {};
      var tx = db.transaction("files", "readonly");
      var cursor = tx.objectStore("files").openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) return;
        if (plainName(c.key) && c.value instanceof Uint8Array) files[c.key] = c.value;
        c.continue();
      };
      tx.oncomplete = function () {
        done(files);
      };
      tx.onabort = function () {
        store.problem = describe(tx.error);
        done({});
      };
    });
  }

  function same(a, b) {
    if (!a || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  store.save = function () {
    if (!store.owner || !store.db) return;
    if (store.saving) {
      store.again = true;
      return;
    }
    var names = FS.readdir(store.folder).filter(function (name) {
      return plainName(name) && FS.isFile(FS.stat(store.folder + "/" + name).mode);
    });
    var changed = {};
    names.forEach(function (name) {
      var bytes = FS.readFile(store.folder + "/" + name);
      if (!same(store.saved[name], bytes)) changed[name] = bytes;
    });
    var gone = Object.keys(store.saved).filter(function (name) {
      return names.indexOf(name) < 0;
    });
    if (Object.keys(changed).length === 0 && gone.length === 0) return;

    store.saving = true;
    var finished = false;
    function finish(error) {
      if (finished) return;
      finished = true;
      store.saving = false;
      if (error) {
        store.failures++;
        notice(texts.notSaved);
      } else {
        store.saves++;
        notice(null);
      }
      Module.ccall("huroof_store_saved", null, ["number", "string"], [error ? 0 : 1, error ? describe(error) : ""]);
      if (store.again) {
        store.again = false;
        store.save();
      }
    }
    try {
      // Strict: on the disk, not only with the system, when it completes (a killed browser).
      var tx = store.db.transaction("files", "readwrite", { durability: "strict" });
      var files = tx.objectStore("files");
      Object.keys(changed).forEach(function (name) {
        files.put(changed[name], name);
      });
      gone.forEach(function (name) {
        files.delete(name);
      });
      tx.oncomplete = function () {
        Object.keys(changed).forEach(function (name) {
          store.saved[name] = changed[name];
        });
        gone.forEach(function (name) {
          delete store.saved[name];
        });
        finish(null);
      };
      tx.onabort = function () {
        finish(tx.error || new Error("the save was cut off"));
      };
      // Sent at once: the page may be on its way out.
      if (tx.commit) tx.commit();
    } catch (e) {
      finish(e);
    }
  };

  // The lock and the kept files are asked for at once, while the game's module is on its way;
  // the game starts once both are there. The lock is held until the page goes.
  var kept = new Promise(function (resolve) {
    function own() {
      store.owner = true;
      notice(null);
      read(resolve);
      return new Promise(function () {});
    }
    if (navigator.locks) {
      navigator.locks
        .request("huroof-progress", { ifAvailable: true }, function (lock) {
          if (lock) return own();
          notice(texts.otherTab);
          return navigator.locks.request("huroof-progress", own);
        })
        .catch(function (e) {
          store.problem = describe(e);
          store.owner = true;
          read(resolve);
        });
    } else {
      // No way to learn of another tab (an insecure page): this one saves.
      store.owner = true;
      read(resolve);
    }
  });
  // Ask the browser to keep the progress when it clears storage to make room.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdirTree(store.folder);
    addRunDependency("huroof-store");
    kept.then(function (files) {
      Object.keys(files).forEach(function (name) {
        FS.writeFile(store.folder + "/" + name, files[name]);
      });
      store.saved = files;
      removeRunDependency("huroof-store");
    });
  });
})();
