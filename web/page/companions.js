// The page's two companion programs, each a module of its own that the page
// loads when it is first needed, not with the page (window.tpdCompanions):
// tpd-verify, the simulation check (tools.js), and tpd-report, the
// document's sheets (document.js). Each is kept once loaded; one that could
// not be loaded is tried again the next time.
(() => {
  const factories = { "tpd-verify": "createTpdVerify", "tpd-report": "createTpdReport" };
  const loading = {};
  const loaded = new Set();

  // The module, or null when its script or its wasm did not load.
  function load(name) {
    if (!loading[name]) {
      loading[name] = new Promise((resolve) => {
        const failed = (why) => {
          console.warn(`${name}:`, why);
          delete loading[name];
          script.remove();
          resolve(null);
        };
        const script = document.createElement("script");
        script.src = `${name}.js`;
        script.dataset.onDemand = "";  // not a file of the page's start (early.js)
        script.onerror = () => failed("no script");
        script.onload = () => {
          const create = window[factories[name]];
          if (typeof create !== "function") return failed("not the module's script");
          create({ printErr: (text) => console.warn(text), onAbort: (what) => console.warn(`${name}: aborted:`, what) })
            .then((module) => { loaded.add(name); resolve(module); }, failed);
        };
        document.head.append(script);
      });
    }
    return loading[name];
  }

  // A module that failed while it ran (it aborted) is of no more use: the
  // next time it is loaded again.
  function forget(name) {
    delete loading[name];
    loaded.delete(name);
  }

  window.tpdCompanions = { load, loaded: (name) => loaded.has(name), forget };
})();
