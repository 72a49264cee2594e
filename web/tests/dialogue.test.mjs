// Keys beyond digits, the database answer, and the end of a run.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { assertTranscript, keysOf, runNative, start, typeKeys } from "./harness.mjs";

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

test("Cyrillic and Backspace keys are typed as in the stream form", async () => {
  // Circuit 5 with a mistyped network voltage rubbed out, saved under a
  // Cyrillic name; the first stage then waits.
  const keys = keysOf("variant-c5.keys").replace("kN380\n", "kN39\x08\x0880\n").replace(/NN2\n[^]*$/, "NYДВИГ\x08\x08\x08ВАЛ\nk");
  const native = runNative(keys);
  assert.equal(native.status, 3);
  const expected = native.stdout.toString("utf8");
  assert.ok(expected.includes("ДВИГ\b\b\bВАЛ"));

  const { context, page } = await web.open();
  await typeKeys(page, keys);
  await assertTranscript(page, expected);
  assert.ok((await page.locator("#file-list option").allTextContents()).includes("ДВАЛ.DAT"));
  await context.close();
});

test("the database answer says there are no external programs, then clears the screen in blue", async () => {
  // The first component choice of circuit 5 answered 3: the database only.
  const full = keysOf("variant-c5.keys");
  const at = full.indexOf("5\n2\n10\n") + "5\n".length;
  const keys = full.slice(0, at) + "3\n";
  const native = runNative(keys);
  const expected = native.stdout.toString("utf8");

  const { context, page } = await web.open();
  await typeKeys(page, keys);
  await page.waitForFunction(() => window.tpd.screen()[0].startsWith("В браузере внешние программы не запускаются: C:\\PLEKA\\exe\\velQ5.exe"));
  await page.waitForFunction(() => window.tpd.screen().some((row) => row.includes("ПАСПОРТНЫЕ  ДАННЫЕ  ТРАНСФОРМАТОРА")), null, { timeout: 5000 });
  await assertTranscript(page, expected);
  // Colours 7 on 1: grey on blue.
  assert.ok(await page.locator(".xterm-rows span.xterm-bg-4").count() > 0);
  await context.close();
});

test("the end of a run shows its status, and a key starts the program again", async () => {
  const { context, page } = await web.open();
  await typeKeys(page, keysOf("variant-c1.keys"));
  await page.waitForFunction(() => window.tpd.status() === 0);
  assert.match(await page.locator("#status").textContent(), /код 0/);
  await page.keyboard.press("x");
  await page.waitForFunction(() => window.tpd.status() === null && window.tpd.screen()[2].includes("ПРОГРАММА"));
  assert.equal(await page.evaluate(() => window.tpd.transcript()), "\f\n\n\n                       ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д\n");
  assert.equal(await page.locator("#status").textContent(), "");
  await context.close();
});
