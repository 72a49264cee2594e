// The data files of the program in IndexedDB, with a copy in memory that the
// program reads without waiting. A write resolves true only once the browser
// has committed it; until then (and when it fails) the old file stays.
(() => {
  const STORE = "files";
  const copy = new Map();
  let db = null;

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  async function open() {
    try {
      const r = indexedDB.open("tpd", 1);
      r.onupgradeneeded = () => r.result.createObjectStore(STORE);
      db = await request(r);
      const store = db.transaction(STORE, "readonly").objectStore(STORE);
      const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
      keys.forEach((k, i) => copy.set(k, new Uint8Array(values[i])));
    } catch (e) {
      db = null;  // no storage (private mode): every save fails, nothing is lost
      console.warn("tpd: no IndexedDB:", e);
    }
    changed();
  }

  function write(name, bytes) {
    return new Promise((resolve) => {
      if (!db) return resolve(false);
      try {
        const tx = db.transaction(STORE, "readwrite");
        tx.objectStore(STORE).put(bytes, name);
        tx.oncomplete = () => { copy.set(name, bytes); changed(); resolve(true); };
        tx.onabort = tx.onerror = () => resolve(false);
      } catch (e) {
        resolve(false);
      }
    });
  }

  async function freeBytes() {
    try {
      const e = await navigator.storage.estimate();
      return Math.max(0, (e.quota || 0) - (e.usage || 0));
    } catch (e) {
      return 0;
    }
  }

  const listeners = [];
  function changed() { listeners.forEach((f) => f([...copy.keys()].sort())); }

  window.tpdFiles = {
    open, write, freeBytes,
    names: () => [...copy.keys()],
    read: (name) => copy.get(name) || null,
    onChange: (f) => listeners.push(f),
  };
})();
