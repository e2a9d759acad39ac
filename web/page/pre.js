// Runs in the page before the game starts: the canvas, the language, the saved game read from
// IndexedDB, and the page's ways in and out (back gesture, page hidden). The sound, which
// browsers hold back until the first tap, is woken by emscripten's own helper that SDL calls.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var query = new URLSearchParams(window.location.search);
  var page = window.formicaryPage || {};

  // The drawing resolution is capped: at most twice the page's points, and no more pixels than
  // 1080 x 1920 (a phone at device scale 3 would otherwise fill 3 million pixels a frame for a
  // picture the eye cannot tell from this one). SDL sizes the canvas by devicePixelRatio, so
  // the page reports the capped scale; text is drawn at that resolution and stays sharp.
  var deviceScale = Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio') ||
      Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  if (deviceScale && deviceScale.get && deviceScale.configurable !== false) {
    var realScale = function () { return deviceScale.get.call(window) || 1; };
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        var w = window.innerWidth || 1, h = window.innerHeight || 1;
        var fit = Math.min(1080 / Math.min(w, h), 1920 / Math.max(w, h));
        return Math.max(1, Math.min(realScale(), 2, fit));
      },
    });
  }

  Module.canvas = document.getElementById('canvas');
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };
  Module.setStatus = function (text) { if (page.status) page.status(text); };

  // The device's language in the game's tags; ?lang= stands in for another device.
  var tag = query.get('lang') || (navigator.languages && navigator.languages[0]) ||
      navigator.language || 'en';
  var lower = tag.toLowerCase();
  if (lower.indexOf('zh') === 0) {
    tag = /hant|tw|hk|mo/.test(lower) ? 'zh-Hant' : 'zh-Hans';
  } else {
    tag = lower.split(/[-_]/)[0];
  }
  Module.formicaryLanguage = tag;
  Module.formicaryOverlays = query.get('overlays') === '1' ? '1' : '';
  Module.formicaryBench = query.get('bench') || '';

  // The saved game: every key is read before the game starts, in one transaction; and the
  // backup of the newest sealed save, kept in a second database.
  var store = {db: null, snapshot: null, failures: 0, pending: 0, written: 0, onSaved: null,
               started: 0, finished: [], damage: '', backupDb: null, backupText: null};
  Module.formicaryStore = store;
  // One transaction on the backup; 1 when it was started, 0 when the browser refused.
  store.changeBackup = function (change) {
    try {
      var transaction = store.backupDb.transaction('copy', 'readwrite', {durability: 'strict'});
      change(transaction.objectStore('copy'));
      transaction.onabort = function () {
        var error = transaction.error;
        console.error('Formicary: the backup was not kept: ' +
                      ((error && error.name) || 'AbortError'));
      };
      if (transaction.commit) transaction.commit();
      return 1;
    } catch (error) {
      console.error('Formicary: no backup transaction could be started: ' + error);
      return 0;
    }
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('formicary-store');
    var waiting = 2;
    var ready = function () {
      if (--waiting === 0) removeRunDependency('formicary-store');
    };
    // A database the game cannot use (no table of keys, a read that fails) is damage: the game
    // then comes back from the backup, and writes on into the database made usable again.
    var damaged = function (why) {
      store.damage = store.damage || why;
      console.warn('Formicary: the saved game is damaged: ' + why);
    };
    var read = function (db) {
      db.onversionchange = function () { db.close(); };
      var reading, keys, values;
      try {
        reading = db.transaction('keys', 'readonly').objectStore('keys');
        keys = reading.getAllKeys();
        values = reading.getAll();
      } catch (error) {
        damaged('it could not be read: ' + error);
        store.db = db;
        store.snapshot = {};
        return ready();
      }
      values.onsuccess = function () {
        var snapshot = {};
        keys.result.forEach(function (key, i) { snapshot[key] = values.result[i]; });
        store.db = db;
        store.snapshot = snapshot;
        ready();
      };
      values.onerror = function () {
        damaged('it could not be read: ' + values.error);
        store.db = db;
        store.snapshot = {};
        ready();
      };
    };
    var openMain = function (version) {
      var request;
      try {
        request = version ? indexedDB.open('formicary', version) : indexedDB.open('formicary');
      } catch (error) {
        console.warn('Formicary: no IndexedDB here (' + error + '); the game will not be kept');
        return ready();
      }
      request.onupgradeneeded = function () {
        if (!request.result.objectStoreNames.contains('keys'))
          request.result.createObjectStore('keys');
      };
      request.onerror = function () {
        if (version) damaged('it could not be made usable again (' + request.error + ')');
        else console.warn('Formicary: IndexedDB refused (' + request.error + ')');
        ready();
      };
      request.onsuccess = function () {
        var db = request.result;
        if (db.objectStoreNames.contains('keys') || version) return read(db);
        // The game's database without its table: a version up, with a new empty table.
        damaged('it holds no table of keys');
        var next = db.version + 1;
        db.close();
        openMain(next);
      };
    };
    var openBackup = function () {
      var request;
      try {
        request = indexedDB.open('formicary-backup', 1);
      } catch (error) {
        return ready();
      }
      request.onupgradeneeded = function () { request.result.createObjectStore('copy'); };
      request.onerror = function () {
        console.warn('Formicary: the backup database refused (' + request.error + ')');
        ready();
      };
      request.onsuccess = function () {
        var db = request.result;
        db.onversionchange = function () {
          db.close();
          store.backupDb = null;
        };
        try {
          var copy = db.transaction('copy', 'readonly').objectStore('copy').get('save');
          copy.onsuccess = function () {
            store.backupDb = db;
            if (typeof copy.result === 'string') store.backupText = copy.result;
            ready();
          };
          copy.onerror = function () {
            console.warn('Formicary: the backup could not be read (' + copy.error + ')');
            store.backupDb = db;
            ready();
          };
        } catch (error) {
          console.warn('Formicary: the backup could not be read (' + error + ')');
          ready();
        }
      };
    };
    var open = function () {
      openMain(0);
      openBackup();
    };
    // One game per browser, as on the desktop one per data folder: a second tab would write
    // over the first one's saves.
    // A tab that finds the game open elsewhere says so and waits for the lock: when the other
    // tab quits or is closed, the game starts here by itself.
    if (navigator.locks && navigator.locks.request) {
      var hold = function () {
        open();
        // Held until the game stops (its Exit) or the page is gone.
        return new Promise(function (release) { store.releaseLock = release; });
      };
      navigator.locks.request('formicary-game', {ifAvailable: true}, function (lock) {
        if (lock) return hold();
        if (page.busy) page.busy();
        navigator.locks.request('formicary-game', function () {
          if (page.unbusy) page.unbusy();
          return hold();
        });
        return null;
      });
    } else {
      open();
    }
  });

  // The back gesture or button is the game's back key: the page keeps one step of history of
  // its own above the page's entry to catch it, and puts it back each time. Each of the game's
  // entries knows how far above the page's own it lies, so a reload (which keeps the step)
  // does not stack another, and leaving knows how far to go back.
  var depth = function () {
    var state = history.state;
    return state && typeof state.formicaryDepth === 'number' ? state.formicaryDepth : -1;
  };
  var trapBack = function () {
    var here = depth();
    if (here < 0) {
      history.replaceState({formicaryDepth: 0}, '');
      here = 0;
    }
    if (here === 0) history.pushState({formicaryDepth: 1}, '');
  };
  var onBack = function () {
    trapBack();
    if (Module._formicary_back) Module._formicary_back();
  };
  // The player quit by the back key: step back out of the game's entries and the page's own,
  // to where the player came from (an installed app closes where the platform does so; with
  // nothing behind the page, the browser stays on it and the page says the colony is kept).
  var leaveHistory = function () {
    var here = depth();
    if (here >= 0) history.go(-(here + 1));
  };

  // Hidden (another app, another tab, the screen off) or closed: saved as leaving would.
  var onHidden = function () {
    if (Module._formicary_page_hidden) Module._formicary_page_hidden();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') onHidden();
  });
  window.addEventListener('pagehide', onHidden);

  Module.formicaryStarted = function () {
    trapBack();
    window.addEventListener('popstate', onBack);
    if (page.started) page.started();
  };
  Module.formicaryStopped = function () {
    window.removeEventListener('popstate', onBack);
    if (store.releaseLock) store.releaseLock();
    if (page.stopped) page.stopped();
    if (Module.formicaryLeaveHistory) leaveHistory();
  };
  Module.formicaryFailed = function () { if (page.failed) page.failed(); };
})();
