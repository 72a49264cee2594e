// The measured cost of the web edition in headless Chromium on localhost:
// the time from navigation to the title on the screen, the bytes of the
// first load (and of each of its requests), and the time from a key event
// to its echo on the screen.
// Prints each figure beside its target; fails only when the measuring fails.
//
//   node web/bench/measure.mjs        TPD_BENCH_WEB_RUNS=N loads (default 7)
import { median, start } from "../tests/harness.mjs";

const LOADS = Number(process.env.TPD_BENCH_WEB_RUNS || 7);
const KEYS = 40;

const web = await start();
try {
  const titles = [];
  let bytes = 0;
  let requests = [];  // of the first load: path, bytes on the wire
  let page;
  for (let i = 0; i < LOADS; ++i) {
    const context = await web.browser.newContext();
    page = await context.newPage();
    // On the wire: compressed bodies and headers, as the browser counts them.
    const sizes = new Map();
    const names = new Map();
    if (i === 0) {
      const cdp = await context.newCDPSession(page);
      await cdp.send("Network.enable");
      cdp.on("Network.requestWillBeSent", (e) => names.set(e.requestId, new URL(e.request.url).pathname));
      cdp.on("Network.loadingFinished", (e) => sizes.set(e.requestId, e.encodedDataLength));
    }
    await page.goto(web.url);
    // Polled every frame: the frame in which the title is there.
    const ms = await page.waitForFunction(
      () => window.tpd && window.tpd.screen()[2].includes("ПРОГРАММА") && performance.now(),
      null, { polling: "raf" });
    titles.push(await ms.jsonValue());
    if (i === 0) {
      bytes = [...sizes.values()].reduce((a, b) => a + b, 0);
      requests = [...sizes].map(([id, size]) => [names.get(id) || id, size]).sort((a, b) => b[1] - a[1]);
    }
    if (i < LOADS - 1) await context.close();
  }

  // Key to echo: digits typed at the circuit number and rubbed out again,
  // each the time from its keydown to the first frame that shows it.
  await page.keyboard.press("k");
  await page.waitForFunction(() => window.tpd.screen()[21].includes("?"));
  await page.evaluate(() => {
    window.echoTimes = [];
    document.addEventListener("keydown", (event) => {
      const before = window.tpd.screen()[21];
      const check = () => {
        if (window.tpd.screen()[21] !== before) window.echoTimes.push(performance.now() - event.timeStamp);
        else requestAnimationFrame(check);
      };
      requestAnimationFrame(check);
    }, true);
  });
  for (let i = 0; i < KEYS; ++i) {
    await page.keyboard.press(i < KEYS / 2 ? String(i % 10) : "Backspace");
    await page.waitForFunction((n) => window.echoTimes.length >= n, i + 1);
  }
  const echoes = await page.evaluate(() => window.echoTimes);

  const title = median(titles);
  const echo = median(echoes);
  const kib = bytes / 1024;
  console.log(`web: navigation to the title   ${title.toFixed(0)} ms (median of ${LOADS})   target <= 1000 ms   ${title <= 1000 ? "ok" : "MISSED"}`);
  console.log(`web: bytes of the first load   ${bytes} on the wire (${kib.toFixed(0)} KiB)   target about 250 KB   ${bytes <= 260000 ? "ok" : "MISSED"}`);
  for (const [path, size] of requests) console.log(`web:   ${String(size).padStart(8)}  ${path}`);
  console.log(`web: key to echo on the screen ${echo.toFixed(1)} ms (median of ${echoes.length}, max ${Math.max(...echoes).toFixed(1)})   target <= 16 ms   ${echo <= 16 ? "ok" : "MISSED"}`);
} finally {
  await web.stop();
}
