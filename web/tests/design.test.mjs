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

function nativeDesign(keys) {
  const dir = mkdtempSync(join(tmpdir(), "tpd-web-design-"));
  try {
    const file = join(dir, "design.json");
    const r = spawnSync(nativeTpd, ["--design", file], { input: keys, cwd: dir, env: { PATH: "/nonexistent" } });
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
    await typeKeys(page, keys);
    await page.waitForFunction(() => window.tpd.status() !== null);
    assert.equal(await page.evaluate(() => window.tpd.design()), nativeDesign(keys), `C = ${circuit}`);
  }
  await context.close();
});

test("the download button saves design.json of the last variant, and the next key goes to the dialogue", async () => {
  const { context, page } = await web.open();
  const keys = keysOf("variant-c5.keys");
  await typeKeys(page, keys);
  await page.waitForFunction(() => window.tpd.status() !== null);
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#design-download")]);
  assert.equal(download.suggestedFilename(), "design.json");
  assert.equal(readFileSync(await download.path(), "utf8"), nativeDesign(keys));
  await page.keyboard.press("k");
  await page.waitForFunction(() => window.tpd.status() === null);
  await context.close();
});
