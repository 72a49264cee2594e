// The time of the simulation check in the page for C = 5 and C = 7: the
// first check of a fresh page (the simulator loaded with it) and a check
// with the simulator already loaded, as the line under the design-file
// button gives it; beside them the terminal edition's tpd-verify.
//
//   node web/bench/check.mjs        TPD_BENCH_CHECK_RUNS=N pages (default 3)
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { keysOf, median, nativeTpd, start, typeKeys } from "../tests/harness.mjs";

const RUNS = Number(process.env.TPD_BENCH_CHECK_RUNS || 3);

// A key after the points' text, one after the table, one after the picture.
function withCheckKeys(keys) { return keys.slice(0, -4) + "kkk2\n2\n"; }

function nativeSeconds(keys) {
  const dir = mkdtempSync(join(tmpdir(), "tpd-bench-check-"));
  try {
    const design = join(dir, "design.json");
    spawnSync(nativeTpd, ["--design", design], { input: keys, cwd: dir, env: { PATH: "/nonexistent" } });
    const started = performance.now();
    const r = spawnSync(join(dirname(nativeTpd), "tpd-verify"), [design]);
    if (r.status !== 0) throw new Error("tpd-verify failed");
    return (performance.now() - started) / 1000;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const web = await start();
try {
  for (const circuit of [5, 7]) {
    const keys = keysOf(`variant-c${circuit}.keys`);
    const first = [], again = [], native = [];
    for (let i = 0; i < RUNS; ++i) {
      const { context, page } = await web.open();
      await page.check("#verify");
      for (const list of [first, again]) {
        if (list === again) {
          await page.keyboard.press("k");
          await page.waitForFunction(() => window.tpd.status() === null);
        }
        await typeKeys(page, withCheckKeys(keys));
        await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 120000 });
        list.push(await page.evaluate(() => window.tpdTools.lastCheckSeconds()));
      }
      await context.close();
      native.push(nativeSeconds(keys));
    }
    const s = (v) => median(v).toFixed(2) + " s";
    console.log(`C = ${circuit}: first check of a page ${s(first)}, with the simulator loaded ${s(again)}, ` +
                `tpd-verify ${s(native)} (medians of ${RUNS})`);
  }
} finally {
  await web.stop();
}
