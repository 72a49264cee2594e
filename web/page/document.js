// The design document of the last finished variant: the inscription's
// fields, the #document button that draws the sheets (one A4 SVG each, by
// the page's tpd-report module, src/web/report_module.cc, loaded with the
// first press) and shows them one under the other over the page, and the
// print of the shown sheets, one a page (the browser saves it as PDF).
(() => {
  const side = document.getElementById("tools");
  const box = document.createElement("fieldset");
  box.id = "document-fields";
  const legend = document.createElement("legend");
  legend.textContent = "Основная надпись документа";
  box.append(legend);
  // The names are the user's own: kept in this browser for the next visit.
  const fields = {};
  for (const [key, label] of [["designation", "Обозначение"], ["organization", "Организация"],
    ["author", "Разработал"], ["checker", "Проверил"]]) {
    const row = document.createElement("label");
    const input = document.createElement("input");
    input.type = "text";
    input.id = `document-${key}`;
    input.autocomplete = "off";
    try { input.value = localStorage.getItem(`tpd-document-${key}`) || ""; } catch (e) { /* no storage */ }
    input.addEventListener("change", () => {
      try { localStorage.setItem(`tpd-document-${key}`, input.value); } catch (e) { /* no storage */ }
    });
    row.append(label, input);
    box.append(row);
    fields[key] = input;
  }
  const button = document.createElement("button");
  button.type = "button";
  button.id = "document";
  button.textContent = "Документ";
  button.disabled = true;
  const line = document.createElement("p");
  line.id = "document-status";
  line.setAttribute("role", "status");
  side.append(box, button, line);

  // The sheets shown over the page, with their two buttons.
  const view = document.createElement("div");
  view.id = "document-view";
  view.hidden = true;
  view.setAttribute("role", "dialog");
  view.setAttribute("aria-label", "Документ");
  view.setAttribute("aria-modal", "true");
  view.tabIndex = -1;  // a click on a sheet keeps the keys (Escape) in the view
  const bar = document.createElement("div");
  bar.id = "document-bar";
  const print = document.createElement("button");
  print.type = "button";
  print.id = "document-print";
  print.textContent = "Печать / PDF";
  const close = document.createElement("button");
  close.type = "button";
  close.id = "document-close";
  close.textContent = "Закрыть";
  bar.append(print, close);
  const pages = document.createElement("div");
  pages.id = "document-sheets";
  view.append(bar, pages);
  document.body.append(view);

  let sheets = null;  // the SVG texts last drawn
  let urls = [];

  const backToScreen = () => {
    const keys = document.querySelector("#screen textarea");
    if (keys) keys.focus();
  };
  function hide() {
    view.hidden = true;
    document.body.classList.remove("document-open");
    urls.forEach((u) => URL.revokeObjectURL(u));
    urls = [];
    pages.replaceChildren();
    backToScreen();
  }
  // The sheets of the last variant (its design file and, when the dialogue
  // checked it, the check's point texts) as the fields now stand; null
  // before the first variant or when the module could not be loaded.
  async function draw() {
    const design = window.tpdTools.design();
    if (design === null) return null;
    const first = !window.tpdCompanions.loaded("tpd-report");
    if (first) line.textContent = "Загружается программа документа…";
    const module = await window.tpdCompanions.load("tpd-report");
    if (!module) {
      line.textContent = "Программа документа недоступна: файл tpd-report.js или tpd-report.wasm не загрузился";
      return null;
    }
    if (first) line.textContent = "";
    const values = Object.fromEntries(Object.entries(fields).map(([k, input]) => [k, input.value]));
    let drawn;
    try {
      drawn = module.tpdSheets(design, window.tpdTools.checkPoints(), values);
    } catch (e) {
      console.warn("tpd-report:", e);
      window.tpdCompanions.forget("tpd-report");
      line.textContent = "Программа документа прервалась; при следующем нажатии она загрузится заново";
      return null;
    }
    return drawn.length ? drawn : null;
  }
  let drawing = false;  // one press at a time
  async function show() {
    if (drawing) return;
    drawing = true;
    try {
      sheets = await draw();
    } finally {
      drawing = false;
    }
    if (!sheets) {
      if (window.tpdTools.design() === null) line.textContent = "Документ будет готов после первого законченного варианта расчета";
      return backToScreen();
    }
    urls.forEach((u) => URL.revokeObjectURL(u));
    urls = sheets.map((svg) => URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" })));
    pages.replaceChildren(...urls.map((u, n) => {
      const img = new Image();
      img.className = "document-sheet";
      img.alt = `Лист ${n + 1}`;
      img.src = u;
      return img;
    }));
    line.textContent = `Документ: листов ${sheets.length}`;
    view.hidden = false;
    document.body.classList.add("document-open");
    view.scrollTop = 0;
    close.focus();
  }
  button.addEventListener("click", show);
  close.addEventListener("click", hide);
  // The view covers the page: Tab goes round its two buttons, never to the
  // screen or the controls beneath, where keys would go unseen and Escape
  // would no longer close it.
  view.addEventListener("keydown", (e) => {
    if (e.key === "Escape") hide();
    else if (e.key === "Tab" && !e.ctrlKey && !e.altKey && !e.metaKey) {
      e.preventDefault();
      (document.activeElement === print ? close : print).focus();
    }
  });
  // Every sheet loaded before the print dialog opens.
  print.addEventListener("click", async () => {
    await Promise.all([...pages.querySelectorAll("img")].map((img) => img.decode().catch(() => {})));
    window.print();
  });

  window.tpdDocument = {
    // A variant finished: its document can be drawn.
    ready() { button.disabled = false; },
    // The sheets of the last variant as the fields now stand, or null.
    sheets: draw,
  };
})();
