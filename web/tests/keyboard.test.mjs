// The page without a mouse: Tab leaves the screen for the controls beside it
// and Shift+Tab comes back; each control is worked with Enter or Space, and
// its press gives the keys back to the dialogue.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { runNative, keysOf, start, typeKeys } from "./harness.mjs";

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

const focused = (page) => page.evaluate(() => {
  const e = document.activeElement;
  return !e ? "" : e.classList.contains("xterm-helper-textarea") ? "screen" : e.id || e.getAttribute("for") || e.tagName;
});

// Tab from `from` until `to` has the focus (at most 30 presses): the ids passed.
async function tabTo(page, to, key = "Tab") {
  const passed = [];
  for (let i = 0; i < 30; ++i) {
    await page.keyboard.press(key);
    const now = await focused(page);
    passed.push(now);
    if (now === to) return passed;
  }
  assert.fail(`${key} never reached ${to}: ${passed.join(" ")}`);
}

test("Tab reaches every control beside the screen and Shift+Tab the screen again; Space ticks the check, Enter uploads", async () => {
  const { context, page } = await web.open();
  await page.keyboard.type("k");
  await page.waitForFunction(() => window.tpd.screen()[21].includes("?"));
  const transcript = await page.evaluate(() => window.tpd.transcript());
  assert.equal(await focused(page), "screen");

  const passed = await tabTo(page, "verify");
  for (const id of ["file-list", "download", "upload", "delete"]) assert.ok(passed.includes(id), `${id} in ${passed.join(" ")}`);
  assert.equal(await page.evaluate(() => window.tpd.transcript()), transcript, "Tab typed nothing into the dialogue");
  await tabTo(page, "screen", "Shift+Tab");

  // Space on the check box ticks it, and the next key is the dialogue's.
  await tabTo(page, "verify");
  await page.keyboard.press("Space");
  assert.equal(await page.isChecked("#verify"), true);
  await page.waitForFunction(() => document.activeElement.classList.contains("xterm-helper-textarea"));
  // The click's own return of the focus, a task later, is past before the next Tab.
  await page.evaluate(() => new Promise((done) => setTimeout(done, 0)));
  await page.keyboard.type("5");
  await page.waitForFunction(() => window.tpd.screen()[21].trimEnd().endsWith("5"));

  // Enter on "Загрузить с компьютера" opens the file chooser; the file chosen is stored.
  const saved = runNative(keysOf("variant-c0.keys"), { keepFolder: true });
  try {
    // Asked for before the keys: the driver takes over the chooser only some time after.
    const chosen = page.waitForEvent("filechooser", { timeout: 10000 });
    await tabTo(page, "upload");
    await page.keyboard.press("Enter");
    const chooser = await chosen;
    await chooser.setFiles(join(saved.folder, "MOTOR0.DAT"));
    await page.waitForFunction(() => [...document.querySelectorAll("#file-list option")].some((o) => o.value === "MOTOR0.DAT"));
  } finally {
    rmSync(saved.folder, { recursive: true, force: true });
  }
  await context.close();
});

test("the document opened with Enter keeps Tab among its own buttons over the page beneath; Escape closes it", async () => {
  const { context, page } = await web.open();
  await typeKeys(page, keysOf("variant-c5.keys"));
  await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 60000 });
  await page.keyboard.press("k");  // the program again, at its title
  await page.waitForFunction(() => window.tpd.status() === null);
  const title = await page.evaluate(() => window.tpd.transcript());
  await tabTo(page, "document");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#document-view:not([hidden])");
  await page.waitForFunction(() => document.activeElement.id === "document-close");
  for (const key of ["Tab", "Tab", "Tab", "Shift+Tab", "Shift+Tab"]) {
    await page.keyboard.press(key);
    assert.ok(["document-print", "document-close"].includes(await focused(page)), `after ${key}: ${await focused(page)}`);
  }
  await page.keyboard.press("Escape");
  assert.equal(await page.isHidden("#document-view"), true);
  assert.equal(await focused(page), "screen");
  assert.equal(await page.evaluate(() => window.tpd.transcript()), title, "no key went to the title beneath");
  await context.close();
});
