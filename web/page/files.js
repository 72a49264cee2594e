// The data files of the program in IndexedDB. Every read and listing asks the
// database itself, so a file saved in another tab of the page is there too; a
// write resolves true only once the browser has committed it, and when it
// fails the old file stays.
(() => {
  const STORE = "files";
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
    } catch (e) {
      db = null;  // no storage (private mode): nothing is listed, every save fails
      console.warn("tpd: no IndexedDB:", e);
    }
    await changed();
  }

  async function names() {
    if (!db) return [];
    try {
      return (await request(db.transaction(STORE, "readonly").objectStore(STORE).getAllKeys())).map(String);
    } catch (e) {
      return [];
    }
  }

  async function read(name) {
    if (!db) return null;
    try {
      const bytes = await request(db.transaction(STORE, "readonly").objectStore(STORE).get(name));
      return bytes === undefined ? null : new Uint8Array(bytes);
    } catch (e) {
      return null;
    }
  }

  function write(name, bytes) {
    return new Promise((resolve) => {
      if (!db) return resolve(false);
      try {
        const tx = db.transaction(STORE, "readwrite");
        tx.objectStore(STORE).put(bytes, name);
        tx.oncomplete = () => { changed(); resolve(true); };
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

  // The list beside the screen follows every write, here and in other tabs.
  const listeners = [];
  const channel = "BroadcastChannel" in window ? new BroadcastChannel("tpd-files") : null;
  async function changed(fromElsewhere = false) {
    const sorted = (await names()).sort();
    listeners.forEach((f) => f(sorted));
    if (!fromElsewhere && channel) channel.postMessage("changed");
  }
  if (channel) channel.onmessage = () => changed(true);

  window.tpdFiles = { open, names, read, write, freeBytes, onChange: (f) => listeners.push(f) };
})();
