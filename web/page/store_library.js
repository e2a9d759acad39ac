// The store's side in the page (src/engine/web/page_store_channel.cpp calls these). pre.js
// opened the database and read every key into Module.formicaryStore before the game started.
mergeInto(LibraryManager.library, {
  // SDL's sound asks emscripten to wake the page's sound at the first tap, and calls back
  // through dynCall; nothing else pulls those two in.
  formicary_store_snapshot__deps: ['malloc', '$autoResumeAudioContext', '$dynCall'],
  formicary_store_snapshot: function () {
    var store = Module.formicaryStore;
    if (!store || !store.db) return 0;
    var text = JSON.stringify(store.snapshot || {});
    store.snapshot = null;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  // One flush, one transaction: IndexedDB commits all of its puts and deletes or none of them,
  // and a page closed while it runs leaves the database as it was before it. The game counts
  // the save as made only when the transaction has ended (formicary_store_take_finished): a
  // full storage aborts it with QuotaExceededError well after this returns.
  formicary_store_write: function (batchPtr) {
    var store = Module.formicaryStore;
    if (!store || !store.db) return 0;
    var batch = JSON.parse(UTF8ToString(batchPtr));
    var number = ++store.started;
    var ended = false;
    var end = function (error) {
      if (ended) return;
      ended = true;
      store.pending--;
      store.finished.push([number, error]);
      if (error) {
        store.failures++;
        console.error('Formicary: a save did not reach the storage: ' + error);
      } else {
        store.written++;
      }
      if (store.pending === 0 && store.onSaved) store.onSaved();
    };
    try {
      var transaction = store.db.transaction('keys', 'readwrite', {durability: 'strict'});
      var keys = transaction.objectStore('keys');
      if (batch.clear) keys.clear();
      Object.keys(batch.put).forEach(function (key) { keys.put(batch.put[key], key); });
      batch['delete'].forEach(function (key) { keys['delete'](key); });
      store.pending++;
      transaction.oncomplete = function () { end(''); };
      // A request's error aborts the transaction after it; the abort names the cause.
      var cause = null;
      transaction.onerror = function (event) { cause = cause || (event.target && event.target.error); };
      transaction.onabort = function () {
        var error = transaction.error || cause;
        end((error && error.name) || 'AbortError');
      };
      // Sent to the database now, not at the end of this task: a page that is being hidden or
      // closed may have no task after this one.
      if (transaction.commit) transaction.commit();
      return number;
    } catch (error) {
      console.error('Formicary: no save transaction could be started: ' + error);
      return 0;
    }
  },

  // The transactions that ended since the last call, as JSON: [[number, error name or ""]...].
  formicary_store_take_finished__deps: ['malloc'],
  formicary_store_take_finished: function () {
    var store = Module.formicaryStore;
    if (!store || store.finished.length === 0) return 0;
    var text = JSON.stringify(store.finished);
    store.finished = [];
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  // Why the page found the game's database damaged (pre.js), or 0 when it opened whole.
  formicary_store_damage__deps: ['malloc'],
  formicary_store_damage: function () {
    var store = Module.formicaryStore;
    if (!store || !store.damage) return 0;
    var size = lengthBytesUTF8(store.damage) + 1;
    var ptr = _malloc(size);
    stringToUTF8(store.damage, ptr, size);
    return ptr;
  },

  // The backup: the newest sealed save, one text in a database of its own ('formicary-backup'),
  // so that a main database that can no longer be opened or read leaves it whole.
  formicary_backup_kept: function () {
    var store = Module.formicaryStore;
    return store && store.backupDb ? 1 : 0;
  },

  // The text the backup held when the page opened, or 0 when it holds none.
  formicary_backup_snapshot__deps: ['malloc'],
  formicary_backup_snapshot: function () {
    var store = Module.formicaryStore;
    if (!store || typeof store.backupText !== 'string') return 0;
    var text = store.backupText;
    store.backupText = null;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  // One put in one transaction: the old text or the new one, never a part of either.
  formicary_backup_write: function (textPtr) {
    var store = Module.formicaryStore;
    if (!store || !store.backupDb) return 0;
    return store.changeBackup(function (copy) { copy.put(UTF8ToString(textPtr), 'save'); });
  },

  formicary_backup_remove: function () {
    var store = Module.formicaryStore;
    if (store && store.backupDb) store.changeBackup(function (copy) { copy['delete']('save'); });
  },
});
