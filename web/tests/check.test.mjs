// The simulation check in the page ("Проверять моделированием"): for each
// whole-variant script, the figures the page's simulator gives against those
// of the terminal edition's tpd-verify --json; the dialogue around it; a
// check that cannot run; the time limit.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { assertTranscript, keysOf, load, nativeTpd, repo, start, typeKeys, viewports } from "./harness.mjs";

const nativeVerify = process.env.TPD_NATIVE_VERIFY || join(dirname(nativeTpd), "tpd-verify");

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

// The keys of a variant script with the three keys of the check (after the
// points' text, after the table, after the picture) before its last two
// answers.
function withCheckKeys(keys) {
  assert.ok(keys.endsWith("2\n2\n"));
  return keys.slice(0, -4) + "kkk2\n2\n";
}

// The terminal edition's tpd --verify over the keys (its transcript) and
// tpd-verify --json of the design file it wrote; in `folder`, which keeps
// the data files of the runs before as the page's storage does.
function nativeCheck(keys, folder) {
  const scratch = mkdtempSync(join(tmpdir(), "tpd-web-check-"));
  try {
    const design = join(scratch, "design.json");
    const env = { PATH: "/nonexistent", TMPDIR: scratch };
    const run = spawnSync(nativeTpd, ["--verify", "--design", design], { input: keys, cwd: folder, env, timeout: 120000 });
    assert.equal(run.status, 0);
    const checked = spawnSync(nativeVerify, ["--json", design], { timeout: 120000 });
    assert.equal(checked.status, 0, String(checked.stderr));
    return { transcript: run.stdout.toString("utf8"), figures: JSON.parse(checked.stdout) };
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

// A transcript without its figures (and the spaces that pad them into
// columns) and the rows of its current picture: the two simulators differ
// in the last digits and by a dot here and there. The rest is the
// dialogue's and must be the same.
function withoutFigures(transcript) {
  return transcript.replace(/^.*[\u2800-\u28ff].*$/gm, "<picture row>").replace(/ *-?\d+(\.\d+)?(E[-+]?\d+)? */g, " # ");
}

// The page's figures (the main ones, under tpd-verify --json's names)
// against tpd-verify --json's: the mean voltages
// and currents within 1 %, the ripple within 3 % (another ngspice version,
// another time step control), the angle and the valves' stresses within
// 3 %; a figure near zero against 1 % of the rated current. Whatever is no
// number (reached, continuous, the verdicts, a figure left out: null, as for
// a point not reached) is the same.
const TOLERANCE = { ripple_rms_percent: 0.03, ripple_pp: 0.03, alpha: 0.03 };
const largest = {};  // the largest relative difference of each figure, for the log
function differences(page, native, ratedCurrent, path = "", bad = []) {
  if (typeof native === "number" && typeof page === "number") {
    const key = path.split(".").filter((part) => !/^\d+$/.test(part)).pop();
    const share = TOLERANCE[key] ?? (path.includes("valves.") && key !== "mean_max" ? 0.03 : 0.01);
    const relative = Math.abs(page - native) / Math.max(Math.abs(native), 0.01 * ratedCurrent);
    if (!(relative <= largest[key])) largest[key] = relative;
    if (!(relative <= share)) bad.push(`${path}: page ${page}, native ${native}`);
  } else if (native && typeof native === "object" && page && typeof page === "object") {
    for (const k of Object.keys(page)) differences(page[k], native[k], ratedCurrent, path ? `${path}.${k}` : k, bad);
  } else if (typeof native === "boolean" && (page === 0 || page === 1)) {  // the page's yes and no
    if (Boolean(page) !== native) bad.push(`${path}: page ${page}, native ${native}`);
  } else if (page !== native) {
    bad.push(`${path}: page ${JSON.stringify(page)}, native ${JSON.stringify(native)}`);
  }
  return bad;
}

test("each variant script: the page's check agrees with the terminal edition's, in one page", async () => {
  const { context, page } = await web.open();
  await page.check("#verify");
  const times = {};
  const folder = mkdtempSync(join(tmpdir(), "tpd-web-check-"));
  after(() => rmSync(folder, { recursive: true, force: true }));
  for (let circuit = 0; circuit <= 8; ++circuit) {
    const keys = withCheckKeys(keysOf(`variant-c${circuit}.keys`));
    const native = nativeCheck(keys, folder);
    if (circuit > 0) {  // a key starts the program again
      await page.keyboard.press("k");
      await page.waitForFunction(() => window.tpd.status() === null);
    }
    await typeKeys(page, keys);
    await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 120000 });
    assert.equal(await page.evaluate(() => window.tpd.status()), 0);
    const report = await page.evaluate(() => window.tpdTools.checkReport());
    assert.ok(report, `C = ${circuit}: the check ran`);
    const rated = JSON.parse(await page.evaluate(() => window.tpd.design())).fields.In;
    assert.deepEqual(differences(JSON.parse(report), native.figures, rated), [], `C = ${circuit}`);
    // The table, a key, the picture, a key, the repeat question: as tpd --verify.
    const transcript = await page.evaluate(() => window.tpd.transcript());
    assert.ok(transcript.includes("ОКОНЧЕН\nИдет проверка моделированием…\nПРОВЕРКА РАСЧЕТА МОДЕЛИРОВАНИЕМ, схема C = " + circuit));
    assert.equal(withoutFigures(transcript), withoutFigures(native.transcript), `C = ${circuit}`);
    times[circuit] = await page.evaluate(() => window.tpdTools.lastCheckSeconds());
  }
  // The simulator was loaded once and kept for every later variant.
  assert.equal(await page.evaluate(() => window.tpdSimulator.workersStarted()), 1);
  console.log("largest differences, %:", Object.entries(largest).sort().map(([k, v]) => `${k} ${(100 * v).toFixed(3)}`).join(", "));
  console.log(`check time in the page: C = 5 ${times[5].toFixed(2)} s, C = 7 ${times[7].toFixed(2)} s`);
  await context.close();
});

test("a check that cannot run is one line, as in the terminal edition, and the dialogue goes on", async () => {
  // A least current of 0 A, which the dialogue takes and the check cannot
  // run (its point of least load is at that current).
  const base = keysOf("variant-c5.keys");
  assert.ok(base.includes("0.1\n10\n20\n50\n"));
  const keys = base.replace("0.1\n10\n20\n50\n", "0.1\n10\n0\n50\n").slice(0, -16) + "0\n0.05\n30\n2\n2\n";
  const dir = mkdtempSync(join(tmpdir(), "tpd-web-check-"));
  let expected;
  try {
    const native = spawnSync(nativeTpd, ["--verify"], { input: keys, cwd: dir, env: { PATH: "/nonexistent", TMPDIR: dir } });
    assert.equal(native.status, 0);
    expected = native.stdout.toString("utf8");
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  assert.ok(expected.includes("ОКОНЧЕН\nИдет проверка моделированием…\nпроверка моделированием невозможна: "));
  const { context, page } = await web.open();
  await page.check("#verify");
  await typeKeys(page, keys);
  await assertTranscript(page, expected);
  assert.equal(await page.textContent("#tools-status"), "Проверка моделированием невозможна для этого проекта");
  // Nothing was simulated, so nothing was loaded.
  assert.equal(await page.evaluate(() => window.tpdSimulator.workersStarted()), 0);
  await context.close();
});

test("an analysis past its time limit ends its worker; the next analysis gets a new one", async () => {
  const dir = mkdtempSync(join(tmpdir(), "tpd-web-check-"));
  let netlist;
  try {
    const design = join(dir, "design.json"), file = join(dir, "n.cir");
    spawnSync(nativeTpd, ["--design", design], { input: keysOf("variant-c5.keys"), cwd: dir, env: { PATH: "/nonexistent" } });
    assert.equal(spawnSync(nativeVerify, ["--netlist", file, design]).status, 0);
    netlist = readFileSync(file, "utf8").replace(/^\.control[\s\S]*?^\.endc\n/m, "");
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  const { context, page } = await web.open();
  const vector = /^\.save\s+(\S+)/m.exec(netlist)[1];
  const answers = await page.evaluate(async ([text, name]) => {
    const late = await window.tpdSimulator.run(text, [name], 0.001);
    const next = await window.tpdSimulator.run(text, [name], 60);
    const waveform = (n) => window.tpdSimulator.waveform(n);
    return { late, next, workers: window.tpdSimulator.workersStarted(),
             points: next.vectors && waveform(next.vectors.time).length,
             asked: next.vectors && Object.keys(next.vectors).filter((v) => v !== "time").map((v) => waveform(next.vectors[v]).length) };
  }, [netlist, vector]);
  assert.equal(answers.late.timedOut, true);
  assert.equal(answers.next.timedOut, undefined);
  assert.ok(answers.points > 1000, `${answers.points} time points`);
  assert.deepEqual(answers.asked, [answers.points], `${vector}: ${Object.keys(answers.next.vectors || {}).join()}`);
  assert.equal(answers.workers, 2);
  await context.close();
});

test("a simulator that cannot be loaded is one line and the dialogue goes on; the next check loads it", async () => {
  const keys = withCheckKeys(keysOf("variant-c5.keys"));
  // The page's service worker would fetch past the route.
  const { context, page } = await web.open({ options: { ...viewports[0].options, serviceWorkers: "block" } });
  await page.route("**/eecircuit-engine.js", (route) => route.abort());
  await page.check("#verify");
  await typeKeys(page, keysOf("variant-c5.keys"));  // no picture: no keys for it
  await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 60000 });
  assert.match(await page.evaluate(() => window.tpd.transcript()),
    /ОКОНЧЕН\nИдет проверка моделированием…\nпроверка моделированием не удалась: [^\n]*the simulator could not be loaded[^\n]*\nЖелаете повторить/);
  assert.equal(await page.evaluate(() => window.tpdTools.checkReport()), null);
  assert.match(await page.textContent("#tools-status"), /недоступна/);

  await page.unroute("**/eecircuit-engine.js");
  await page.keyboard.press("k");
  await page.waitForFunction(() => window.tpd.status() === null);
  await typeKeys(page, keys);
  await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 60000 });
  assert.ok(await page.evaluate(() => window.tpdTools.checkReport()));
  assert.equal(await page.evaluate(() => window.tpdSimulator.workersStarted()), 2);
  await context.close();
});

test("on a phone the check is ticked with a tap and runs as on a desktop, and the design file is tapped out", async () => {
  const { context, page } = await web.open(viewports[1]);
  for (const id of ["#verify", "#design-download"]) {
    const box = await page.locator(id).boundingBox();
    assert.ok(box && box.x >= 0 && box.x + box.width <= 390, `${id} within the width: ${JSON.stringify(box)}`);
  }
  await page.tap("#verify");
  assert.equal(await page.isChecked("#verify"), true);
  await typeKeys(page, withCheckKeys(keysOf("variant-c5.keys")));
  await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 60000 });
  assert.ok(await page.evaluate(() => window.tpdTools.checkReport()));
  const [download] = await Promise.all([page.waitForEvent("download"), page.tap("#design-download")]);
  assert.equal(download.suggestedFilename(), "design.json");
  await page.screenshot({ path: join(repo, "build-web", "check-phone.png"), fullPage: true });
  await context.close();
});

test("the check's module comes with the first check only; one that cannot be loaded is one line and the dialogue goes on", async () => {
  const context = await web.browser.newContext({ ...viewports[0].options, serviceWorkers: "block" });
  const fetched = [];
  context.on("request", (r) => { if (/\/tpd-verify\.(js|wasm)$/.test(r.url())) fetched.push(r.url()); });
  const page = await context.newPage();
  await load(page, web.url);
  await typeKeys(page, keysOf("variant-c5.keys"));
  await page.waitForFunction(() => window.tpd.status() !== null);
  assert.deepEqual(fetched, [], "no check asked for, none loaded");

  await page.route("**/tpd-verify.wasm", (route) => route.abort());
  await page.check("#verify");
  await page.keyboard.press("k");
  await page.waitForFunction(() => window.tpd.status() === null);
  await typeKeys(page, keysOf("variant-c5.keys"));
  await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 60000 });
  assert.match(await page.evaluate(() => window.tpd.transcript()),
    /ОКОНЧЕН\nИдет проверка моделированием…\nпроверка моделированием не удалась: tpd-verify не вернула результата\nЖелаете повторить/);
  assert.match(await page.textContent("#tools-status"), /^Программа проверки недоступна/);
  assert.equal(await page.evaluate(() => window.tpdSimulator.workersStarted()), 0);

  await page.unroute("**/tpd-verify.wasm");
  await page.keyboard.press("k");
  await page.waitForFunction(() => window.tpd.status() === null);
  await typeKeys(page, withCheckKeys(keysOf("variant-c5.keys")));
  await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 60000 });
  assert.ok(await page.evaluate(() => window.tpdTools.checkReport()));
  assert.ok(fetched.some((u) => u.endsWith("/tpd-verify.wasm")));
  await context.close();
});

test("a check's module that fails while it runs is one line and the dialogue goes on; the next check loads it anew", async () => {
  const { context, page } = await web.open({ options: { ...viewports[0].options, serviceWorkers: "block" } });
  await page.check("#verify");
  await page.evaluate(async () => {
    const module = await window.tpdCompanions.load("tpd-verify");
    module.tpdCheck = () => Promise.reject(new Error("aborted"));
  });
  await typeKeys(page, keysOf("variant-c5.keys"));
  await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 60000 });
  assert.match(await page.evaluate(() => window.tpd.transcript()),
    /ОКОНЧЕН\nИдет проверка моделированием…\nпроверка моделированием не удалась: tpd-verify не вернула результата\nЖелаете повторить/);
  await page.keyboard.press("k");
  await page.waitForFunction(() => window.tpd.status() === null);
  await typeKeys(page, withCheckKeys(keysOf("variant-c5.keys")));
  await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 60000 });
  assert.ok(await page.evaluate(() => window.tpdTools.checkReport()));
  await context.close();
});
