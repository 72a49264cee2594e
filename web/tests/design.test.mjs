// The design file of the last finished variant in the page: the bytes the
// terminal edition's tpd --design writes for the same keys on the same day,
// from window.tpd.design() and from the #design-download button.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { keysOf, nativeTpd, start, typeKeys } from "./harness.mjs";

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

// The day of the page's file is this machine's day (the page's local
// date); the terminal edition is given that day, so a run across midnight
// compares alike too.
function localDay(at) {
  const d = new Date(at);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
}
function pageDay(text, since) {
  const day = JSON.parse(text).date;
  assert.ok([localDay(since), localDay(Date.now())].includes(day), `the page's day ${day}`);
  return day;
}

function nativeDesign(keys, day) {
  const dir = mkdtempSync(join(tmpdir(), "tpd-web-design-"));
  try {
    const file = join(dir, "design.json");
    const env = { PATH: "/nonexistent", TPD_DATE: day };
    const r = spawnSync(nativeTpd, ["--design", file], { input: keys, cwd: dir, env });
    assert.equal(r.status, 0);
    return readFileSync(file, "utf8");
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

test("each variant script: the page's design file is the terminal edition's, byte for byte", async () => {
  const { context, page } = await web.open();
  assert.equal(await page.evaluate(() => window.tpd.design()), null);
  assert.equal(await page.isDisabled("#design-download"), true);
  for (let circuit = 0; circuit <= 8; ++circuit) {
    const keys = keysOf(`variant-c${circuit}.keys`);
    if (circuit > 0) {  // a key starts the program again
      await page.keyboard.press("k");
      await page.waitForFunction(() => window.tpd.status() === null);
    }
    const since = Date.now();
    await typeKeys(page, keys);
    await page.waitForFunction(() => window.tpd.status() !== null);
    const text = await page.evaluate(() => window.tpd.design());
    assert.equal(text, nativeDesign(keys, pageDay(text, since)), `C = ${circuit}`);
  }
  await context.close();
});

test("the download button saves design.json of the last variant, and the next key goes to the dialogue", async () => {
  const { context, page } = await web.open();
  const keys = keysOf("variant-c5.keys");
  const since = Date.now();
  await typeKeys(page, keys);
  await page.waitForFunction(() => window.tpd.status() !== null);
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#design-download")]);
  assert.equal(download.suggestedFilename(), "design.json");
  const text = readFileSync(await download.path(), "utf8");
  assert.equal(text, nativeDesign(keys, pageDay(text, since)));
  await page.keyboard.press("k");
  await page.waitForFunction(() => window.tpd.status() === null);
  await context.close();
});
