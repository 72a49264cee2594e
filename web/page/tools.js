// Beside the screen: the design file of the last finished variant and the
// simulation check after each variant (window.tpdTools, called from
// src/web/web_variant_end.cc), run by the page's tpd-verify module.
(() => {
  const side = document.getElementById("tools");
  const label = document.createElement("label");
  const verify = document.createElement("input");
  verify.type = "checkbox";
  verify.id = "verify";
  label.append(verify, " Проверять моделированием");
  const download = document.createElement("button");
  download.type = "button";
  download.id = "design-download";
  download.textContent = "Файл проекта design.json";
  download.disabled = true;
  const line = document.createElement("p");
  line.id = "tools-status";
  line.setAttribute("role", "status");
  side.append(label, download, line);

  // After a click here the next key goes to the dialogue again.
  const backToScreen = () => {
    const keys = document.querySelector("#screen textarea");
    if (keys) keys.focus();
  };
  verify.addEventListener("change", backToScreen);
  download.addEventListener("click", backToScreen);

  let design = null;
  let points = null;  // the point texts of the last variant's check, when it ran to the end
  let answer = null;  // of the check being finished
  let lastCheckSeconds = null;
  let lastCheckReport = null;
  let unavailable = false;  // the simulator failed to load: its line stays
  download.addEventListener("click", () => {
    if (design !== null) window.tpdReport.download(new TextEncoder().encode(design), "design.json");
  });

  const seconds = (s) => s.toFixed(1).replace(".", ",") + " с";
  // The simulator's script (simulator.js) is loaded with the first check,
  // not with the page.
  let core = null;
  const stateListeners = [];
  function loadCore() {
    if (!core) {
      core = new Promise((resolve) => {
        const script = document.createElement("script");
        script.src = "simulator.js";
        script.dataset.onDemand = "";  // its failure is the check's line (early.js)
        script.onload = () => {
          for (const f of stateListeners) window.tpdSimulatorCore.onState(f);
          resolve(window.tpdSimulatorCore);
        };
        script.onerror = () => { core = null; script.remove(); resolve(null); };
        document.head.append(script);
      });
    }
    return core;
  }
  window.tpdSimulator = {
    async run(netlist, vectors, limit) {
      const c = await loadCore();
      return c ? c.run(netlist, vectors, limit) : { error: "the simulator could not be loaded: simulator.js" };
    },
    answerText: (a) => window.tpdSimulatorCore.answerText(a),
    waveform: (n) => window.tpdSimulatorCore.waveform(n),
    workersStarted: () => (window.tpdSimulatorCore ? window.tpdSimulatorCore.workersStarted() : 0),
    onState: (f) => stateListeners.push(f),
  };
  window.tpdSimulator.onState((state, detail) => {
    if (state === "loading") line.textContent = "Загружается программа моделирования (около 4 МБ)…";
    else if (state === "loaded") line.textContent = "Программа моделирования загружена за " + seconds(detail);
    else if (state === "running") line.textContent = "Идет моделирование…";
    else if (state === "failed") line.textContent = "Программа моделирования недоступна: " + detail;
    unavailable = state === "failed";
  });

  window.tpdTools = {
    setDesign(text) {
      design = text;
      // A new variant: the last one's check line says nothing of it.
      if (!unavailable) line.textContent = "";
      points = null;  // a check belongs to its own variant
      download.disabled = false;
      if (window.tpdDocument) window.tpdDocument.ready();
    },
    design: () => design,
    verifyWanted: () => verify.checked,
    // What the dialogue shows of the check of `text` (the text the page's
    // tpd-verify hands back), or null when that module could not be loaded.
    async check(text) {
      answer = null;
      const first = !window.tpdCompanions.loaded("tpd-verify");
      if (first) line.textContent = "Загружается программа проверки…";
      const loadStart = performance.now();
      const module = await window.tpdCompanions.load("tpd-verify");
      if (!module) {
        line.textContent = "Программа проверки недоступна: файл tpd-verify.js или tpd-verify.wasm не загрузился";
        unavailable = true;
        return null;
      }
      if (first) line.textContent = "Программа проверки загружена за " + seconds((performance.now() - loadStart) / 1000);
      unavailable = false;
      try {
        answer = await module.tpdCheck(text);
      } catch (e) {
        // The dialogue then says the check handed nothing back, as when
        // tpd-verify ends without its file in the terminal edition.
        console.warn("tpd-verify:", e);
        window.tpdCompanions.forget("tpd-verify");
        answer = null;
      }
      if (!answer) return null;
      if (text === design) points = answer.points;
      return answer.dialogue;
    },
    // The check's time; its figures (tpd-verify --json's text) or null;
    // whether the design could not be checked at all.
    checked(s, impossible) {
      const report = answer ? answer.report : null;
      lastCheckSeconds = s;
      lastCheckReport = report;
      if (report) line.textContent = "Проверка моделированием заняла " + seconds(s);
      else if (impossible) line.textContent = "Проверка моделированием невозможна для этого проекта";
      else if (!unavailable) line.textContent = "Проверка моделированием не удалась (" + seconds(s) + ")";
    },
    // The point texts of the last variant's check, for its document; null
    // when it was not checked to the end.
    checkPoints: () => points,
    lastCheckSeconds: () => lastCheckSeconds,
    checkReport: () => lastCheckReport,
  };
})();
