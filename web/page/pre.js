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

  // The saved game: every key is read before the game starts, in one transaction.
  var store = {db: null, snapshot: null, failures: 0, pending: 0, written: 0, onSaved: null,
               started: 0, finished: []};
  Module.formicaryStore = store;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('formicary-store');
    var ready = function () { removeRunDependency('formicary-store'); };
    var open = function () {
      var request;
      try {
        request = indexedDB.open('formicary', 1);
      } catch (error) {
        console.warn('Formicary: no IndexedDB here (' + error + '); the game will not be kept');
        return ready();
      }
      request.onupgradeneeded = function () { request.result.createObjectStore('keys'); };
      request.onerror = function () {
        console.warn('Formicary: IndexedDB refused (' + request.error + ')');
        ready();
      };
      request.onsuccess = function () {
        var db = request.result;
        var reading = db.transaction('keys', 'readonly').objectStore('keys');
        var keys = reading.getAllKeys();
        var values = reading.getAll();
        values.onsuccess = function () {
          var snapshot = {};
          keys.result.forEach(function (key, i) { snapshot[key] = values.result[i]; });
          store.db = db;
          store.snapshot = snapshot;
          ready();
        };
        values.onerror = function () {
          console.warn('Formicary: the saved game could not be read (' + values.error + ')');
          ready();
        };
        // Another tab asked for a newer version of the database: let it have it.
        db.onversionchange = function () { db.close(); };
      };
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
  // its own to catch it, and puts it back each time.
  var trapBack = function () { history.pushState({formicary: true}, ''); };
  var onBack = function () {
    trapBack();
    if (Module._formicary_back) Module._formicary_back();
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
  };
  Module.formicaryFailed = function () { if (page.failed) page.failed(); };
})();
