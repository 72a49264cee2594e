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
  // Cursor, function and control keys are no characters: nothing happens
  // (Tab moves the focus off the screen, keyboard.test.mjs).
  for (const key of ["ArrowLeft", "ArrowUp", "F1", "Escape", "Control+C", "Control+D"]) await page.keyboard.press(key);
  await page.keyboard.type("2");
  await assertTranscript(page, expected + "2");
  await context.close();
});

// The first component choice of circuit 5 answered 3 (the database only), or
// 1 and 3 (the printer set-up, then the database).
const toolAnswers = [
  { answers: "3\n", lines: ["В браузере не запускается база данных элементов: расчет продолжается"] },
  { answers: "1\n3\n", lines: ["В браузере не запускается программа настройки принтера: расчет продолжается",
    "В браузере не запускается база данных элементов: расчет продолжается"] },
];
for (const tools of toolAnswers) {
  test(`the tool answer ${JSON.stringify(tools.answers)} names each program the page cannot start, then clears the screen in blue`, async () => {
    const full = keysOf("variant-c5.keys");
    const at = full.indexOf("5\n2\n10\n") + "5\n".length;
    const keys = full.slice(0, at) + tools.answers;
    const native = runNative(keys);
    const expected = native.stdout.toString("utf8");

    const { context, page } = await web.open();
    await typeKeys(page, keys);
    for (const line of tools.lines) await page.waitForFunction((l) => window.tpd.screen()[0] === l, line);
    await page.waitForFunction(() => window.tpd.screen().some((row) => row.includes("ПАСПОРТНЫЕ  ДАННЫЕ  ТРАНСФОРМАТОРА")), null, { timeout: 5000 });
    await assertTranscript(page, expected);
    // Colours 7 on 1: grey on blue.
    assert.ok(await page.locator(".xterm-rows span.xterm-bg-4").count() > 0);
    await context.close();
  });
}

// The keys of a script up to the line whose Enter ends the program; a key
// after the end would start the page's program again.
function keysToTheEnd(keys) {
  for (let end = keys.indexOf("\n"); end >= 0; end = keys.indexOf("\n", end + 1)) {
    if (runNative(keys.slice(0, end + 1)).status !== 3) return keys.slice(0, end + 1);
  }
  return keys;
}

// A whole variant, and one whose circuit code 3.5 ends at a guard.
const ends = [
  { name: "the print question", keys: keysOf("variant-c1.keys"), status: 0, error: "" },
  { name: "a terminating guard", keys: keysToTheEnd(keysOf("variant-c5.keys").replace(/^k5\n/, "k3.5\n")), status: 2,
    error: "ОШИБКА: Попала  нулевая  схема !" },
];
for (const end of ends) {
  test(`the end at ${end.name} shows its status, and a key starts the program again`, async () => {
    const native = runNative(end.keys);
    assert.equal(native.status, end.status);
    const { context, page } = await web.open();
    await typeKeys(page, end.keys);
    await page.waitForFunction(() => window.tpd.status() !== null);
    assert.equal(await page.evaluate(() => window.tpd.status()), end.status);
    await assertTranscript(page, native.stdout.toString("utf8"));
    const said = await page.locator("#status").textContent();
    assert.ok(said.includes(`код ${end.status}`) && said.includes(end.error), said);

    await page.keyboard.press("x");
    await page.waitForFunction(() => window.tpd.status() === null && window.tpd.screen()[2].includes("ПРОГРАММА"));
    assert.equal(await page.evaluate(() => window.tpd.transcript()), "\f\n\n\n                       ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д\n");
    assert.equal(await page.locator("#status").textContent(), "");
    await context.close();
  });
}

test("a wide or combining character typed keeps the columns of its row", async () => {
  const { context, page } = await web.open();
  await page.keyboard.type("k");
  await page.keyboard.type("漢e\u0301Ж");
  await page.waitForFunction(() => window.tpd.screen()[21].endsWith("Ж"));
  assert.equal((await page.evaluate(() => window.tpd.screen()))[21], " ".repeat(35) + "? \uFFFDe\uFFFDЖ");
  await context.close();
});
