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
  // The screen keeps the size of its 80 columns; 40 columns are drawn twice as wide.
  const size = screenEl.getBoundingClientRect();
  screenEl.style.width = size.width + "px";
  screenEl.style.height = size.height + "px";
  // On a window narrower than the screen (a tablet, a phone) it is drawn smaller.
  const area = document.getElementById("screen-area");
  function fit() {
    const scale = Math.min(1, (window.innerWidth - 32) / (size.width + 8));
    area.style.zoom = scale < 1 ? String(scale) : "";
  }
  window.addEventListener("resize", fit);
  fit();
  term.focus();

  // Input: the text of each input event as it came (a key, the escape
  // sequence of a cursor or function key, a paste). The program decodes it
  // as every edition decodes its keys.
  const inputs = [];
  let waiting = null;
  function push(text) {
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(text);
    } else {
      inputs.push(text);
    }
  }
  term.onData(push);
  function nextInput() {
    if (inputs.length) return Promise.resolve(inputs.shift());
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
    setColumns(columns) {
      term.resize(columns, 25);
      screenEl.classList.toggle("wide", columns === 40);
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
      hidePicture();
      term.reset();
    },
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
    term.focus();
  });
  document.getElementById("upload").addEventListener("change", async (event) => {
    const file = event.target.files[0];
    event.target.value = "";
    if (!file) return;
    const name = file.name.replace(/[\r\n]/g, "");
    // A data file is a few hundred bytes; the program reads at most 1 MiB.
    if (file.size > 1048576) {
      message.textContent = "Файл " + name + " слишком велик";
      term.focus();
      return;
    }
    const ok = await window.tpdFiles.write(name, new Uint8Array(await file.arrayBuffer()));
    message.textContent = ok ? "Файл " + name + " записан" : "Файл " + name + " записать не удалось";
    term.focus();
  });
  document.getElementById("report-download").addEventListener("click", () => {
    window.tpdReport.downloadAgain();
    term.focus();
  });
  area.addEventListener("click", () => term.focus());
})();
