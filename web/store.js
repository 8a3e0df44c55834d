// The player's saves live in the browser's IndexedDB: /data is mounted from it before main runs,
// and every save, pause and page hide writes it back out.
(function() {
const folder = '/data';
let syncing = false;
let again = false;

// One sync at a time: a save during a sync is written by one more sync after it.
function syncOut() {
  if (syncing) {
    again = true;
    return;
  }
  syncing = true;
  FS.syncfs(false, function(error) {
    syncing = false;
    if (error) console.error('store: cannot write the saves to the browser storage: ' + error);
    if (again) {
      again = false;
      syncOut();
    }
  });
}

// The game writes what it holds in memory first; its save then syncs out on its own.
function flush() {
  if (!Module['thStoreReady']) return;
  if (Module['calledRun'] && Module['_th_store_flush'])
    Module['_th_store_flush']();
  else
    syncOut();
}

Module['thStoreSyncOut'] = syncOut;
Module['thStoreReady'] = false;
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('th-store');
  FS.syncfs(true, function(error) {
    // Without storage (a private window, a full disk) the game still runs on what it holds in memory.
    if (error) console.error('store: cannot read the saves from the browser storage: ' + error);
    Module['thStoreReady'] = true;
    removeRunDependency('th-store');
  });
});
window.addEventListener('pagehide', flush);
document.addEventListener('visibilitychange', function() {
  if (document.visibilityState === 'hidden') flush();
});
})();
