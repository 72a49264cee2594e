// The design document in the page (#document): the sheets of the last
// variant, drawn by the program as A4 SVG with the inscription typed on the
// page, are those of the terminal edition's tpd-report --svg for the same
// keys' design file; with the check ticked, the check's section from the
// dialogue's own run; shown over the page and printed one sheet a page.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { keysOf, load, nativeTpd, start, typeKeys, viewports } from "./harness.mjs";

const nativeReport = process.env.TPD_NATIVE_REPORT || join(dirname(nativeTpd), "tpd-report");

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

const people = { designation: "КП.140604.005 ПЗ", organization: "Кафедра ЭП & <АТ>", author: "Иванов И.И.", checker: "Петров П.П." };

// The sheets of tpd-report --svg for the design file tpd --design writes
// over the keys on `day`, with the same inscription.
function nativeSheets(keys, day) {
  const dir = mkdtempSync(join(tmpdir(), "tpd-web-document-"));
  try {
    const design = join(dir, "design.json");
    const made = spawnSync(nativeTpd, ["--design", design], { input: keys, cwd: dir, env: { PATH: "/nonexistent", TPD_DATE: day } });
    assert.equal(made.status, 0);
    const args = [design, join(dir, "d.pdf"), "--svg", dir, "--designation", people.designation,
      "--organization", people.organization, "--author", people.author, "--checker", people.checker];
    const r = spawnSync(nativeReport, args, { timeout: 60000 });
    assert.equal(r.status, 0, String(r.stderr));
    const count = readdirSync(dir).filter((f) => /^sheet\d+\.svg$/.test(f)).length;
    return Array.from({ length: count }, (_, n) => readFileSync(join(dir, `sheet${n + 1}.svg`), "utf8"));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A sheet's texts, in order, as XML holds them.
function texts(svg) {
  return [...svg.matchAll(/<text\b[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);
}
const unescape = (t) => t.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"").replace(/&apos;/g, "'").replace(/&amp;/g, "&");

async function typePeople(page) {
  for (const [key, value] of Object.entries(people)) await page.fill(`#document-${key}`, value);
}

async function finishVariant(page, keys) {
  await typeKeys(page, keys);
  await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 180000 });
}

for (const view of viewports) {
  test(`${view.name}: after the C = 5 variant #document shows tpd-report's sheets with the page's inscription`, async () => {
    const { context, page } = await web.open(view);
    assert.equal(await page.evaluate(() => window.tpd.document()), null);
    assert.equal(await page.isDisabled("#document"), true);
    const keys = keysOf("variant-c5.keys");
    await finishVariant(page, keys);
    await typePeople(page);
    const day = JSON.parse(await page.evaluate(() => window.tpd.design())).date;
    const sheets = await page.evaluate(() => window.tpd.document());
    const native = nativeSheets(keys, day);
    assert.ok(native.length >= 3, `${native.length} sheets`);
    // The same drawing, to the byte: every word, every place.
    assert.deepEqual(sheets, native);
    const all = sheets.map((s) => texts(s).map(unescape));
    for (const [n, sheet] of all.entries()) {
      assert.match(sheets[n], /^<\?xml[^>]*>\s*<svg[^>]* width="210mm" height="297mm"/, `sheet ${n + 1}`);
      assert.ok(sheet.includes(people.designation), `sheet ${n + 1}: the designation`);
    }
    const words = all.flat();
    for (const field of Object.values(people)) assert.ok(words.includes(field), field);

    await page.click("#document");
    await page.waitForSelector("#document-view:not([hidden])");
    const shown = await page.$$eval(".document-sheet", (imgs) => Promise.all(imgs.map(async (img) => {
      await img.decode();
      return { width: img.naturalWidth, height: img.naturalHeight, text: await (await fetch(img.src)).text() };
    })));
    assert.deepEqual(shown.map((s) => s.text), sheets);
    for (const s of shown) assert.ok(Math.abs(s.height / s.width - 297 / 210) < 0.01, `${s.width}x${s.height}`);
    // TPD_WEB_SHOTS=DIR keeps the shown sheets and the print to look at.
    const shots = process.env.TPD_WEB_SHOTS;
    if (shots) await page.screenshot({ path: join(shots, `document-${view.name}.png`) });
    if (view.name === "desktop") {
      await page.emulateMedia({ media: "print" });
      const pdf = await page.pdf({ preferCSSPageSize: true, ...(shots ? { path: join(shots, "document-print.pdf") } : {}) });
      await page.emulateMedia({ media: "screen" });
      const pageCount = (pdf.toString("latin1").match(/\/Type\s*\/Page\b/g) || []).length;
      assert.equal(pageCount, sheets.length, "one printed page a sheet");
    }
    // Closed, the next key goes to the dialogue again.
    await page.click("#document-close");
    assert.equal(await page.isHidden("#document-view"), true);
    await page.keyboard.press("k");
    await page.waitForFunction(() => window.tpd.status() === null);
    await context.close();
  });
}

// As the browser lays a sheet out, each text keeps every blank it holds: the
// report lines' columns and indents stand where the printer has them.
test("the browser keeps the blanks of the sheets' texts: the report's columns stay", async () => {
  const { context, page } = await web.open();
  const sheets = nativeSheets(keysOf("variant-c5.keys"), "2024-05-31");
  const laidOut = await page.evaluate((all) => all.flatMap((svg) => {
    const sheet = document.importNode(new DOMParser().parseFromString(svg, "image/svg+xml").documentElement, true);
    document.body.appendChild(sheet);
    const found = [...sheet.querySelectorAll("text")].map((t) => ({ text: t.textContent, chars: t.getNumberOfChars() }));
    sheet.remove();
    return found;
  }), sheets);
  const line = laidOut.find((t) => t.text.startsWith("ЛИНЕЙНОЕ НАПРЯЖЕНИЕ СЕТИ"));
  assert.ok(line && /\s{2,}U1л=/.test(line.text), "the report line with its blanks");
  for (const t of laidOut) assert.equal(t.chars, [...t.text].length, t.text);
  await context.close();
});

// Every press, not the first alone (whose module load outlasts the page's
// return of the focus to the screen), and a click on a sheet: the keys stay
// with the view, Escape closes it and the ended dialogue gets none of them.
for (const view of viewports) {
  test(`${view.name}: the document's view keeps the keys at each press; Escape closes it`, async () => {
    const { context, page } = await web.open(view);
    await finishVariant(page, keysOf("variant-c5.keys"));
    for (const press of [1, 2, 3]) {
      await page.click("#document");
      await page.waitForSelector("#document-view:not([hidden])");
      if (press === 3) await page.click(".document-sheet");
      await page.waitForTimeout(100);  // past the page's own return of the focus
      assert.ok(await page.evaluate(() => document.getElementById("document-view").contains(document.activeElement)),
        `press ${press}: the focus in the view`);
      await page.keyboard.press("Escape");
      assert.equal(await page.isHidden("#document-view"), true, `press ${press}: closed`);
      assert.equal(await page.evaluate(() => window.tpd.status()), 0, `press ${press}: no key to the dialogue`);
    }
    await context.close();
  });
}

test("with the check ticked the document has the check's section of the dialogue's run, and the next variant unchecked has none", async () => {
  const { context, page } = await web.open();
  await page.check("#verify");
  const keys = keysOf("variant-c5.keys");
  await finishVariant(page, keys.slice(0, -4) + "kkk2\n2\n");
  const report = await page.evaluate(() => window.tpdTools.checkReport());
  assert.ok(report, "the check ran");
  assert.match(await page.textContent("#tools-status"), /^Проверка моделированием заняла /);
  const checked = (await page.evaluate(() => window.tpd.document())).map((s) => texts(s).map(unescape)).flat();
  const section = (words) => words.some((t) => /^\d+ Проверка расчета моделированием$/.test(t));
  assert.ok(section(checked));
  assert.ok(checked.includes("ПРОВЕРКА РАСЧЕТА МОДЕЛИРОВАНИЕМ, схема C = 5"));
  // Drawn from the dialogue's run: the document simulates nothing again.
  const runs = [];
  await page.exposeFunction("tpdTestRun", (n) => runs.push(n));
  await page.evaluate(() => {
    const run = window.tpdSimulator.run;
    window.tpdSimulator.run = (...a) => { window.tpdTestRun(1); return run(...a); };
  });
  await page.click("#document");
  await page.waitForSelector("#document-view:not([hidden])");
  assert.equal(await page.locator(".document-sheet").count(), (await page.evaluate(() => window.tpd.document())).length);
  assert.deepEqual(runs, []);
  await page.click("#document-close");

  await page.uncheck("#verify");
  await page.keyboard.press("k");
  await page.waitForFunction(() => window.tpd.status() === null);
  await finishVariant(page, keys);
  const next = (await page.evaluate(() => window.tpd.document())).map((s) => texts(s).map(unescape)).flat();
  assert.ok(!section(next));
  // The line under the button no longer speaks of the first variant's check.
  assert.equal(await page.textContent("#tools-status"), "");
  await context.close();
});

// The requests of the page's context (its service worker's too) for a file
// of the site, by its name.
function fetchesOf(context, pattern) {
  const seen = [];
  context.on("request", (r) => {
    const name = new URL(r.url()).pathname.replace(/^.*\//, "");
    if (pattern.test(name)) seen.push(name);
  });
  return seen;
}

test("the document's module is not fetched with the page; the first press fetches it with a progress line, later ones use it", async () => {
  const context = await web.browser.newContext(viewports[0].options);
  const fetched = fetchesOf(context, /^tpd-report\./);
  const page = await context.newPage();
  await load(page, web.url);
  await finishVariant(page, keysOf("variant-c5.keys"));
  assert.deepEqual(fetched, [], "nothing of the document before it is asked for");

  // Held until the line has been seen.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route("**/tpd-report.wasm", async (route) => { await held; await route.continue(); });
  await page.click("#document");
  await page.waitForFunction(() => document.getElementById("document-status").textContent.startsWith("Загружается программа документа"));
  release();
  await page.waitForSelector("#document-view:not([hidden])");
  // Each once by the page, and again by its worker on the way.
  assert.deepEqual([...new Set(fetched)].sort(), ["tpd-report.js", "tpd-report.wasm"]);
  const firstPress = fetched.length;
  assert.match(await page.textContent("#document-status"), /^Документ: листов \d+$/);
  await page.click("#document-close");
  await page.click("#document");
  await page.waitForSelector("#document-view:not([hidden])");
  assert.equal(fetched.length, firstPress, "kept for the next press");
  await context.close();
});

test("a document module that cannot be loaded is said on its line, and the next press loads it", async () => {
  const { context, page } = await web.open({ options: { ...viewports[0].options, serviceWorkers: "block" } });
  await finishVariant(page, keysOf("variant-c5.keys"));
  await page.route("**/tpd-report.wasm", (route) => route.abort());
  await page.click("#document");
  await page.waitForFunction(() => document.getElementById("document-status").textContent.includes("недоступна"));
  assert.equal(await page.isHidden("#document-view"), true);
  assert.equal(await page.isHidden("#failure"), true, "the page itself goes on");
  await page.unroute("**/tpd-report.wasm");
  await page.click("#document");
  await page.waitForSelector("#document-view:not([hidden])");
  assert.ok((await page.evaluate(() => window.tpd.document())).length >= 3);
  await context.close();
});

// The report's lines and the check's text are set in a monospace face with
// runs of spaces that make their columns: drawn by the browser (as the page
// shows and prints the sheets) each line is as wide as its characters.
test("the sheets' monospace lines keep their runs of spaces when the browser draws them", async () => {
  const { context, page } = await web.open();
  await page.check("#verify");
  const keys = keysOf("variant-c5.keys");
  await finishVariant(page, keys.slice(0, -4) + "kkk2\n2\n");
  const sheets = await page.evaluate(() => window.tpd.document());
  const viewer = await context.newPage();
  let lines = 0;
  for (const [n, svg] of sheets.entries()) {
    await viewer.goto("data:image/svg+xml;base64," + Buffer.from(svg).toString("base64"));
    // Each line with a run of spaces against the same line with every space
    // a letter: of one width in a monospace face unless the spaces collapsed.
    const widths = await viewer.evaluate(() => [...document.querySelectorAll("text[font-family^='DejaVu Sans Mono']")]
      .filter((t) => t.textContent.includes("  "))
      .map((t) => {
        const twin = t.cloneNode(true);
        twin.textContent = t.textContent.replace(/ /g, "x");
        t.after(twin);
        return { text: t.textContent, drawn: t.getComputedTextLength(), full: twin.getComputedTextLength() };
      }));
    for (const w of widths) assert.ok(Math.abs(w.drawn - w.full) < 0.5, `sheet ${n + 1}: ${JSON.stringify(w)}`);
    lines += widths.length;
  }
  assert.ok(lines > 30, `${lines} lines with runs of spaces: the report's and the check's`);
  await context.close();
});
