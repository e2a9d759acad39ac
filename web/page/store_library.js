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
  // and a page closed while it runs leaves the database as it was before it.
  formicary_store_write: function (batchPtr) {
    var store = Module.formicaryStore;
    if (!store || !store.db) return 0;
    var batch = JSON.parse(UTF8ToString(batchPtr));
    var failed = false;
    var fail = function (event) {
      if (failed) return;
      failed = true;
      store.failures++;
      store.pending--;
      var error = event && event.target && event.target.error;
      console.error('Formicary: a save did not reach the storage: ' + (error || 'aborted'));
    };
    try {
      var transaction = store.db.transaction('keys', 'readwrite', {durability: 'strict'});
      var keys = transaction.objectStore('keys');
      if (batch.clear) keys.clear();
      Object.keys(batch.put).forEach(function (key) { keys.put(batch.put[key], key); });
      batch['delete'].forEach(function (key) { keys['delete'](key); });
      store.pending++;
      transaction.oncomplete = function () {
        store.pending--;
        store.written++;
        if (store.pending === 0 && store.onSaved) store.onSaved();
      };
      transaction.onerror = fail;
      transaction.onabort = fail;
      return 1;
    } catch (error) {
      console.error('Formicary: no save transaction could be started: ' + error);
      return 0;
    }
  },

  formicary_store_take_failures: function () {
    var store = Module.formicaryStore;
    if (!store) return 0;
    var failures = store.failures;
    store.failures = 0;
    return failures;
  },
});
