// The data files of the program in IndexedDB. Every read and listing asks the
// database itself, so a file saved in another tab of the page is there too; a
// write resolves true only once the browser has committed it, and when it
// fails the old file stays.
(() => {
  const STORE = "files";
  let db = null;
  let opened = null;  // the one opening, awaited by every use

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function open() {
    if (!opened) {
      opened = openNow();
      opened.then(() => changed());  // the list beside the screen
    }
    return opened;
  }

  async function openNow() {
    try {
      const r = indexedDB.open("tpd", 1);
      r.onupgradeneeded = () => r.result.createObjectStore(STORE);
      db = await request(r);
    } catch (e) {
      db = null;  // no storage (private mode): nothing is listed, every save fails
      console.warn("tpd: no IndexedDB:", e);
    }
  }

  async function names() {
    await open();
    if (!db) return [];
    try {
      return (await request(db.transaction(STORE, "readonly").objectStore(STORE).getAllKeys())).map(String);
    } catch (e) {
      return [];
    }
  }

  async function read(name) {
    await open();
    if (!db) return null;
    try {
      const bytes = await request(db.transaction(STORE, "readonly").objectStore(STORE).get(name));
      return bytes === undefined ? null : new Uint8Array(bytes);
    } catch (e) {
      return null;
    }
  }

  // Resolves true once the storage has committed the change.
  async function change(apply) {
    await open();
    return new Promise((resolve) => {
      if (!db) return resolve(false);
      try {
        const tx = db.transaction(STORE, "readwrite");
        apply(tx.objectStore(STORE));
        tx.oncomplete = () => { changed(); resolve(true); };
        tx.onabort = tx.onerror = () => resolve(false);
      } catch (e) {
        resolve(false);
      }
    });
  }
  const write = (name, bytes) => change((store) => store.put(bytes, name));
  const remove = (name) => change((store) => store.delete(name));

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

  window.tpdFiles = { open, names, read, write, remove, freeBytes, onChange: (f) => listeners.push(f) };
})();
