// The program, once every file of the page is there: the stored files open
// meanwhile (the program awaits them at its first listing), the program's
// own bytes were asked for with the page (early.js).
(() => {
  if (window.tpdFailed) return;  // said already: opened as a file, a file missing
  const parts = [["Terminal", "xterm.js"], ["tpdFiles", "files.js"], ["tpdReport", "report.js"],
    ["tpdPage", "bridge.js"], ["createTpd", "tpd.js"]];
  const missing = parts.find(([name]) => !(name in window));
  if (missing) return window.tpdMissing(missing[1]);

  window.tpdFiles.open();
  let running = false;
  const started = window.tpdPage.started;
  window.tpdPage.started = () => { running = true; started(); };

  async function instantiate(imports) {
    let response;
    try {
      response = await window.tpdWasm;
    } catch (e) {
      throw new Error("tpd.wasm: no answer");
    }
    if (!response.ok) throw new Error(`tpd.wasm: ${response.status}`);
    // A server that does not know the type gets the bytes compiled whole.
    if ((response.headers.get("Content-Type") || "").startsWith("application/wasm")) {
      return WebAssembly.instantiateStreaming(response, imports);
    }
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  }

  createTpd({
    instantiateWasm(imports, receive) {
      instantiate(imports).then(
        (result) => receive(result.instance, result.module),
        (e) => { console.warn("tpd:", e); window.tpdMissing("tpd.wasm"); });
      return {};
    },
    printErr: (text) => console.warn(text),
    // What cannot go on (the page out of memory): said where the status goes,
    // the details for the developer in the console.
    onAbort: (what) => {
      console.warn("tpd: aborted:", what);
      if (!running) return window.tpdMissing("tpd.wasm");
      document.getElementById("status").textContent =
        "Программа прервана из-за внутренней ошибки или нехватки памяти. Перезагрузите страницу.";
    },
  }).catch(() => {});

  // Offline after the first visit, where the browser allows a service worker
  // (HTTPS or this machine); elsewhere the page works as it is.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
  }
})();
