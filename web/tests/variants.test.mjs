// Every whole-variant script typed into the page gives the transcript that
// the terminal edition writes for it in stream mode.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { keysOf, runNative, start, assertTranscript, typeKeys } from "./harness.mjs";

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

for (let circuit = 0; circuit <= 8; ++circuit) {
  test(`variant-c${circuit}.keys gives the stream transcript`, async () => {
    const keys = keysOf(`variant-c${circuit}.keys`);
    const native = runNative(keys);
    assert.equal(native.status, 0);
    const expected = native.stdout.toString("utf8");
    assert.ok(expected.includes("ВАРИАНТ РАСЧЕТА ОКОНЧЕН"));

    const { context, page } = await web.open();
    await typeKeys(page, keys);
    await assertTranscript(page, expected);
    await page.waitForFunction(() => window.tpd.status() !== null);
    assert.equal(await page.evaluate(() => window.tpd.status()), 0);
    await context.close();
  });
}
