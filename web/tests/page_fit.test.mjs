// The screen on any screen: never cut, a hint to turn a phone held upright,
// pinch zoom, the cursor's row in view when the soft keyboard takes half the
// height, and keys on the page where no keyboard is at hand.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { assertTranscript, keysOf, runNative, start, typeKeys, viewports } from "./harness.mjs";

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

async function screenInside(page) {
  const box = await page.locator("#screen-area").boundingBox();
  const rows = await page.locator("#screen .xterm-screen").boundingBox();
  const width = await page.evaluate(() => document.documentElement.clientWidth);
  const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(box.x >= 0 && box.x + box.width <= width + 0.5, `screen ${box.x}+${box.width} in ${width}`);
  assert.ok(rows.x + rows.width <= box.x + box.width + 0.5, "the 80 columns inside the frame");
  assert.ok(scroll <= width, "nothing wider than the page");
}

// Each view, and what it shows: a phone turned, a narrow desktop window.
const shapes = [
  ...viewports.map((v) => ({ ...v, turn: v.name === "phone" })),
  { name: "phone turned", options: { viewport: { width: 844, height: 390 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 }, turn: false },
  { name: "narrow window", options: { viewport: { width: 500, height: 700 } }, turn: false },
];
for (const view of shapes) {
  test(`${view.name}: the screen fits the width at 80 and 40 columns; the hint to turn the phone ${view.turn ? "shows" : "stays away"}`, async () => {
    const { context, page } = await web.open(view);
    await screenInside(page);
    assert.equal(await page.locator("#turn-hint").isVisible(), view.turn);
    await page.keyboard.type("k5\nk");
    await page.waitForFunction(() => window.tpd.screen()[9].includes("Y or N"));
    await page.waitForFunction(() => document.getElementById("screen").classList.contains("wide"));
    await screenInside(page);
    await context.close();
  });
}

const phone = viewports.find((v) => v.name === "phone");

test("phone: a pinch enlarges the page", async () => {
  const { context, page } = await web.open(phone);
  const viewport = await page.evaluate(() => document.querySelector("meta[name=viewport]").content);
  assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?\b/);
  const zoom = () => page.locator("#screen-area").evaluate((e) => e.style.zoom);
  const before = await zoom();
  assert.ok(Number(before) < 0.6, before);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Input.synthesizePinchGesture", { x: 195, y: 300, scaleFactor: 2.5 });
  await page.waitForFunction(() => window.visualViewport.scale > 1.5);
  await page.waitForTimeout(100);
  assert.equal(await zoom(), before, "laid out as before: the pinch only enlarges");
  await context.close();
});

test("phone: with the soft keyboard up the cursor's row stays in view", async () => {
  const { context, page } = await web.open(phone);
  // The upper half of a phone in portrait view is what the keyboard leaves.
  await page.setViewportSize({ width: 390, height: 300 });
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.keyboard.type("k");
  await page.waitForFunction(() => window.tpd.screen()[21].includes("?"));
  await page.waitForFunction(() => {
    const row = document.querySelector("#screen .xterm-rows").children[21].getBoundingClientRect();
    const v = window.visualViewport;
    return row.top >= v.offsetTop && row.bottom <= v.offsetTop + v.height;
  }, null, { timeout: 5000 });
  await context.close();
});

// Whether the rows from..to of the screen are all inside what the page shows.
function rowsInView(page, from, to) {
  return page.evaluate(([a, b]) => {
    const rows = document.querySelector("#screen .xterm-rows").children;
    const v = window.visualViewport;
    return rows[a].getBoundingClientRect().top >= v.offsetTop && rows[b].getBoundingClientRect().bottom <= v.offsetTop + v.height;
  }, [from, to]);
}

test("phone turned: after the screen is cleared the question above the cursor is in view with it", async () => {
  const turned = shapes.find((v) => v.name === "phone turned");
  const { context, page } = await web.open(turned);
  // The check's table and picture follow a whole variant, which has
  // scrolled the page down to the screen's last rows; then the repeat
  // question stands on a cleared screen, the print one under it.
  await page.check("#verify");
  const keys = keysOf("variant-c5.keys");
  await typeKeys(page, keys.slice(0, -4) + "kkk");
  await page.waitForFunction(() => window.tpd.screen()[0].startsWith("Желаете повторить") && window.tpd.screen()[1] === "?",
    null, { timeout: 120000 });
  await page.waitForTimeout(300);  // the scroll follows the screen's drawing
  assert.ok(await rowsInView(page, 0, 1), "the repeat question and its cursor");
  await typeKeys(page, "2\n");
  await page.waitForFunction(() => window.tpd.screen()[2].startsWith("РЕЗУЛЬТАТЫ"));
  await page.waitForTimeout(300);
  assert.ok(await rowsInView(page, 0, 3), "both questions and the cursor");
  await context.close();
});

// The page's keys: the title's key, circuit 5, the schematic's key, "N" to
// the load offer, then the network voltage 380 typed, rubbed out by one
// digit and typed again; "далее" inside the number is no character.
const soft = ["далее", "5", "Enter", "далее", "N", "далее", "3", "8", "1", "Backspace", "0", "Enter"];
const sameKeys = "k5\nkN381\x080\n";

test("phone: the keys on the page type into the dialogue as the keyboard does", async () => {
  const { context, page } = await web.open(phone);
  const row = page.locator("#soft-keys");
  assert.ok(await row.isVisible());
  for (const key of soft) {
    const button = key === "Backspace" || key === "Enter" || key === "далее"
      ? row.locator(`button[aria-label^="${key === "далее" ? "Далее" : key}"]`)
      : row.getByRole("button", { name: key, exact: true });
    await button.tap();
  }
  const native = runNative(sameKeys);
  await assertTranscript(page, native.stdout.toString("utf8"));
  // No key of the row took the focus away from the screen.
  assert.ok(await page.evaluate(() => document.activeElement.classList.contains("xterm-helper-textarea")));
  await context.close();
});

test("phone turned: a key tapped on the page leaves the keys in view under a question low on the screen", async () => {
  const turned = shapes.find((v) => v.name === "phone turned");
  const { context, page } = await web.open(turned);
  // Scrolled down to the keys, as a user does to tap them; the title's key
  // brings the list of circuits, its question on row 22.
  const row = page.locator("#soft-keys");
  await row.scrollIntoViewIfNeeded();
  await row.locator('button[aria-label^="Далее"]').tap();
  await page.waitForFunction(() => window.tpd.screen()[21].includes("?"));
  await page.waitForTimeout(300);  // the scroll follows the screen's drawing
  assert.ok(await row.evaluate((e) => {
    const box = e.getBoundingClientRect();
    return box.top >= 0 && box.bottom <= window.visualViewport.height;
  }), "the keys");
  assert.ok(await rowsInView(page, 21, 21), "the question");
  await context.close();
});

test("desktop: with a keyboard at hand there is no row of keys", async () => {
  const { context, page } = await web.open(viewports[0]);
  assert.ok(await page.locator("#soft-keys").isHidden());
  await context.close();
});
