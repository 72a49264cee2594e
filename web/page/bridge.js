// The page as the program sees it (window.tpdPage, called from src/web/) and
// as a script sees it (window.tpd: read-only views of what is shown).
(() => {
  // The 16 colours of the PC text screen, in ANSI order.
  const theme = {
    background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa",
    black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
    blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
    brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55", brightYellow: "#ffff55",
    brightBlue: "#5555ff", brightMagenta: "#ff55ff", brightCyan: "#55ffff", brightWhite: "#ffffff",
  };
  const screenEl = document.getElementById("screen");
  const term = new Terminal({
    cols: 80, rows: 25, scrollback: 0, theme, cursorBlink: false,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", monospace', fontSize: 16,
    customGlyphs: true, drawBoldTextInBrightColors: false,
  });
  term.open(screenEl);
  // Tab and Shift+Tab move the focus as everywhere, so that the controls
  // beside the screen are reached without a mouse; to the dialogue a Tab is
  // no key that answers anything.
  term.attachCustomKeyEventHandler((e) => !(e.key === "Tab" && !e.ctrlKey && !e.altKey && !e.metaKey));
  // xterm.js measures a character's width the first time it shows it, a
  // layout of the page each: the dialogue's letters (ASCII and Cyrillic)
  // shown once while the program loads, black on black, cost no layout
  // while keys are typed. The program's start clears them (term.reset).
  const range = (from, to) => Array.from({ length: to - from + 1 }, (_, k) => String.fromCharCode(from + k)).join("");
  term.write("\x1b[30;40m" + range(0x20, 0x7e) + range(0x401, 0x401) + range(0x410, 0x44f) + range(0x451, 0x451) + "\x1b[0m");
  // The screen keeps the size of its 80 columns; 40 columns are drawn twice as wide.
  const size = screenEl.getBoundingClientRect();
  screenEl.style.width = size.width + "px";
  screenEl.style.height = size.height + "px";
  // On a window narrower than the screen (a tablet, a phone) it is drawn
  // smaller, to the width the page is laid out in: a pinch zoom then
  // enlarges it as it enlarges the rest of the page.
  const area = document.getElementById("screen-area");
  const turnHint = document.getElementById("turn-hint");
  const frame = 8;  // the screen area's padding, both sides
  // Where the screen stands on the page and its scale, as of the last fit:
  // the cursor's row is found from them without a layout.
  let scaleNow = 1;
  let areaTop = 0;
  let checked = "";  // the cursor row and visible height last looked at
  // What is visible of the page, kept as it changes (a scroll, a resize):
  // read anew after a key, each figure would lay the page out first.
  let visibleTop = 0;
  let visibleHeight = 0;
  function visible() {
    const v = window.visualViewport;
    visibleTop = v ? v.pageTop : window.scrollY;
    visibleHeight = v ? v.height : window.innerHeight;
  }
  function layoutWidth() {
    const v = window.visualViewport;
    return v ? v.width * v.scale : window.innerWidth;
  }
  function fit() {
    const margin = parseFloat(getComputedStyle(document.getElementById("desk")).paddingLeft) || 0;
    const scale = Math.min(1, (layoutWidth() - 2 * margin) / (size.width + frame));
    area.style.zoom = scale < 1 ? String(scale) : "";
    // Held upright, a phone gives a cell of about 4.6 px; turned, about twice that.
    const cell = (scale * size.width) / 80;
    const turn = cell < 6 && window.innerHeight > window.innerWidth && matchMedia("(pointer: coarse)").matches;
    if (turnHint.hidden === turn) turnHint.hidden = !turn;
    scaleNow = scale;
    areaTop = area.getBoundingClientRect().top + window.scrollY;
    visible();
    checked = "";
  }
  window.addEventListener("resize", fit);
  window.addEventListener("scroll", visible, { passive: true });
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", () => { fit(); cursorInView(); });
    window.visualViewport.addEventListener("scroll", visible, { passive: true });
  }
  fit();

  // While the soft keyboard covers part of the page, the cursor's row is
  // scrolled into what stays visible. Looked at only when the row or the
  // visible height changed, and computed, not measured: a layout for every
  // key would slow the typing.
  const softKeys = document.getElementById("soft-keys");
  let fromSoftKeys = false;  // the last key came from the row of keys on the page
  function cursorInView(always = true) {
    const cursor = term.buffer.active.cursorY;
    const now = `${cursor} ${visibleHeight}`;
    if (!always && now === checked) return;
    checked = now;
    const rowHeight = (size.height / 25) * scaleNow;
    const rowBottom = areaTop + (frame / 2) * scaleNow + (cursor + 1) * rowHeight;
    const top = visibleTop;
    const bottom = top + visibleHeight;
    // A question stands on the rows above its cursor: as many of them in
    // view as fit with it, from the screen's top when all of them do.
    let best = Math.max(areaTop - 4, rowBottom + 4 - visibleHeight);
    // While the page's keys are tapped, they stay in view under the
    // cursor's row where both fit (a phone held sideways has not the height
    // for the whole screen and them): measured, at the pace of taps.
    let withKeys = false;
    if (fromSoftKeys) {
      const keysTop = softKeys.getBoundingClientRect().bottom + window.scrollY + 4 - visibleHeight;
      withKeys = keysTop > best && keysTop <= rowBottom - rowHeight - 4;
      if (withKeys) best = keysTop;
    }
    if (rowBottom > bottom) window.scrollBy(0, rowBottom - bottom + 4);
    else if (top > best + 1 || (withKeys && top < best - 1)) window.scrollBy(0, best - top);
    else return;
    visible();
  }

  // The keys go to the screen: after a click anywhere but a field that takes
  // typing of its own, the focus is back there; the frame shows when it is.
  // A view open over the page (the document's) keeps them.
  const typing = "input:not([type]), input[type=text], input[type=number], input[type=search], " +
    "textarea:not(.xterm-helper-textarea), select[multiple], [contenteditable], #soft-keys";
  function toScreen() {
    if (!document.querySelector("[role=dialog]:not([hidden])")) term.focus();
  }
  document.addEventListener("click", (event) => {
    if (!(event.target instanceof Element) || !event.target.closest(typing)) setTimeout(toScreen, 0);
  });
  term.textarea.addEventListener("focus", () => area.classList.add("focused"));
  term.textarea.addEventListener("blur", () => area.classList.remove("focused"));
  toScreen();

  // Input: the text of each input event as it came (a key, the escape
  // sequence of a cursor or function key, a paste). The program decodes it
  // as every edition decodes its keys.
  const inputs = [];
  let waiting = null;
  const keyHint = document.getElementById("key-hint");
  function push(text) {
    if (!keyHint.hidden) keyHint.hidden = true;
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(text);
    } else {
      inputs.push(text);
    }
  }
  term.onData((text) => { fromSoftKeys = false; push(text); });
  function nextInput() {
    if (inputs.length) return Promise.resolve(inputs.shift());
    // Once the screen is drawn: the title alone asks for a key, said under it.
    term.write("", () => {
      const buffer = term.buffer.active;
      const titleRow = buffer.getLine(buffer.viewportY + 2).translateToString(true);
      const title = !!waiting && titleRow.includes("ПРОГРАММА  РАСЧЕТА") && screen().filter((r) => r).length === 1;
      if (keyHint.hidden === title) {
        keyHint.hidden = !title;
        // The title asks for this line to be read: a window just shorter than
        // the heading and the screen would cut it.
        const below = title ? keyHint.getBoundingClientRect().bottom - window.innerHeight : 0;
        if (below > 0) window.scrollBy(0, Math.ceil(below) + 4);
      }
      if (document.activeElement === term.textarea) cursorInView(false);
    });
    return new Promise((resolve) => { waiting = resolve; });
  }

  // The transcript of the current run, as the stream form writes it.
  let transcript = "";
  let decoder = new TextDecoder();
  let status = null;

  // The schematic: drawn from its PNG onto the canvas over the screen.
  const picture = document.getElementById("picture");
  const canvas = document.getElementById("picture-canvas");
  let pictureSerial = 0;
  async function showPicture(png) {
    const serial = ++pictureSerial;
    const image = await createImageBitmap(new Blob([png], { type: "image/png" }));
    if (serial !== pictureSerial) return;  // already hidden again
    canvas.width = image.width;
    canvas.height = image.height;
    canvas.getContext("2d").drawImage(image, 0, 0);
    picture.hidden = false;
  }
  function hidePicture() {
    ++pictureSerial;
    picture.hidden = true;
  }

  const statusEl = document.getElementById("status");
  window.tpdPage = {
    nextInput,
    write: (text) => term.write(text),
    // One line on a cleared screen, in the terminal's own colours.
    writeLine: (text) => term.write("\x1b[0m\x1b[2J\x1b[1;1H" + text),
    // After the writes already queued: those were meant for the old width.
    setColumns(columns) {
      term.write("", () => {
        term.resize(columns, 25);
        screenEl.classList.toggle("wide", columns === 40);
      });
    },
    addTranscript(bytes) { transcript += decoder.decode(bytes, { stream: true }); },
    showPicture,
    hidePicture,
    files: window.tpdFiles,
    report: window.tpdReport.report,
    started() {
      transcript = "";
      decoder = new TextDecoder();
      status = null;
      statusEl.textContent = "";
      document.getElementById("loading").hidden = true;
      fit();  // the loading line gone: the screen stands higher
      hidePicture();
      term.reset();
    },
    // A key from the row of keys on the page (a touch screen).
    typeKey(text) { fromSoftKeys = true; push(text); },
    ended(code, error) {
      status = code;
      statusEl.textContent = "Программа завершена, код " + code + (error ? " (" + error + ")" : "") +
        ". Нажмите любую клавишу, чтобы начать сначала.";
    },
  };

  function screen() {
    const rows = [];
    const buffer = term.buffer.active;
    for (let i = 0; i < 25; ++i) rows.push(buffer.getLine(buffer.viewportY + i).translateToString(true).trimEnd());
    return rows;
  }
  Object.defineProperty(window, "tpd", {
    value: Object.freeze({
      screen, transcript: () => transcript, status: () => status,
      design: () => (window.tpdTools ? window.tpdTools.design() : null),
      document: () => (window.tpdDocument ? window.tpdDocument.sheets() : null),
    }),
  });

  // Beside the screen: a stored file to the computer, a file from it.
  const list = document.getElementById("file-list");
  const message = document.getElementById("file-message");
  window.tpdFiles.onChange((names) => {
    const chosen = list.value;
    list.replaceChildren(...names.map((n) => new Option(n, n, false, n === chosen)));
  });
  document.getElementById("download").addEventListener("click", async () => {
    const name = list.value;
    const bytes = name && await window.tpdFiles.read(name);
    if (bytes) window.tpdReport.download(bytes, name);
    else message.textContent = "Выберите файл в списке";
    toScreen();
  });
  document.getElementById("delete").addEventListener("click", async () => {
    const name = list.value;
    if (!name) message.textContent = "Выберите файл в списке";
    else if (!window.confirm(`Удалить файл ${name} из браузера?`)) message.textContent = `Файл ${name} оставлен`;
    else message.textContent = await window.tpdFiles.remove(name) ? `Файл ${name} удален` : `Файл ${name} удалить не удалось`;
    toScreen();
  });
  // The file input itself is not shown: its label takes the focus and
  // opens the chooser with Enter or Space, as a button does.
  document.querySelector("label[for=upload]").addEventListener("keydown", (event) => {
    if (event.key !== "Enter" && event.key !== " ") return;
    event.preventDefault();
    document.getElementById("upload").click();
  });
  document.getElementById("upload").addEventListener("change", async (event) => {
    const file = event.target.files[0];
    event.target.value = "";
    if (!file) return;
    const name = file.name.replace(/[\r\n]/g, "");
    // A data file is a few hundred bytes; the program reads at most 1 MiB,
    // and a name as long as a folder entry takes.
    if (file.size > 1048576) message.textContent = "Файл " + name + " слишком велик";
    else if (new TextEncoder().encode(name).length > 255 || name.includes("/")) {
      message.textContent = "Имя файла " + name + " не подходит: длиннее 255 байт";
    } else if (!/\.dat$/i.test(name)) {
      // The dialogue asks for a name and adds .DAT: another file could be listed but never loaded.
      message.textContent = "Файл " + name + " не загружен: файлы данных оканчиваются на .DAT";
    } else if ((await window.tpdFiles.names()).includes(name) &&
               !window.confirm(`Файл ${name} уже есть в браузере. Заменить его?`)) {
      message.textContent = "Файл " + name + " оставлен как был";
    } else {
      const ok = await window.tpdFiles.write(name, new Uint8Array(await file.arrayBuffer()));
      message.textContent = ok ? "Файл " + name + " записан" : "Файл " + name + " записать не удалось";
    }
    toScreen();
  });
  document.getElementById("report-download").addEventListener("click", () => {
    window.tpdReport.downloadAgain();
    toScreen();
  });
})();
