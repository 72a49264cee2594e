// The cost of the program to typing: the whole C = 5 variant typed at full
// speed into the page, against the same keys typed into a bare xterm.js page
// that only echoes them. Each run is timed from the first key to the last
// one handled (the program ended; the echo drawn), the median of several
// runs in each, and the median of each pair's ratio. Prints both and the
// ratio beside its target; fails only when the measuring fails.
//
//   node web/bench/typing.mjs        TPD_BENCH_TYPING_RUNS=N (default 5)
import { join } from "node:path";
import { keysOf, median, site, start, typeKeys } from "../tests/harness.mjs";
import { readFileSync } from "node:fs";

const RUNS = Number(process.env.TPD_BENCH_TYPING_RUNS || 5);
const keys = keysOf("variant-c5.keys");
const xterm = readFileSync(join(site, "xterm.js"), "utf8");

const web = await start();
try {
  const program = [];
  const bare = [];
  for (let i = 0; i < RUNS; ++i) {
    {
      const { context, page } = await web.open();
      const t0 = Date.now();
      await typeKeys(page, keys);
      await page.waitForFunction(() => window.tpd.status() !== null, null, { polling: 5 });
      program.push(Date.now() - t0);
      await context.close();
    }
    {
      const context = await web.browser.newContext({ viewport: { width: 1100, height: 600 } });
      const page = await context.newPage();
      await page.setContent('<div id="screen"></div>');
      await page.addScriptTag({ content: xterm });
      await page.evaluate(() => {
        const term = new Terminal({ cols: 80, rows: 25, scrollback: 0, fontSize: 16 });
        term.open(document.getElementById("screen"));
        term.focus();
        window.echoed = 0;
        term.onData((d) => term.write(d === "\r" ? "\r\n" : d, () => { window.echoed += d.length; }));
      });
      const count = keys.replace(/\r\n/g, "\n").length;
      const t0 = Date.now();
      await typeKeys(page, keys);
      await page.waitForFunction((n) => window.echoed >= n, count, { polling: 5 });
      bare.push(Date.now() - t0);
      await context.close();
    }
  }
  const p = median(program);
  const b = median(bare);
  // Each page run beside the bare run right after it: the machine's load
  // changes less within a pair than across the runs.
  const pairs = program.map((t, i) => t / bare[i]);
  const ratio = median(pairs);
  console.log(`web: C = 5 typed into the page      ${p} ms (median of ${RUNS}: ${program.join(", ")})`);
  console.log(`web: the same keys into bare xterm.js ${b} ms (median of ${RUNS}: ${bare.join(", ")})`);
  console.log(`web: ratio of the medians ${(p / b).toFixed(2)}; median of the ${RUNS} pairs' ratios ${ratio.toFixed(2)} ` +
    `(${pairs.map((r) => r.toFixed(2)).join(", ")})   target <= 1.5   ${ratio <= 1.5 ? "ok" : "MISSED"}`);
} finally {
  await web.stop();
}
