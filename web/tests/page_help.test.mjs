// What a newcomer meets: the heading and help, the hint under the title, the
// loading line, a cause named when the page cannot start; and every key
// reaching the dialogue after a click elsewhere on the page.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { load, site, start, viewports } from "./harness.mjs";

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

// A tap on a touch screen, a click elsewhere.
async function press(page, view, selector, position) {
  if (view.options.hasTouch) await page.locator(selector).tap(position ? { position } : {});
  else await page.locator(selector).click(position ? { position } : {});
}

for (const view of viewports) {
  test(`${view.name}: the heading and help say what this is and how it is answered; the hint stands under the title`, async () => {
    const { context, page } = await web.open(view);
    assert.match(await page.locator("h1").textContent(), /расчет силовой схемы/);
    const help = await page.locator("#help").textContent();
    for (const said of ["любую клавишу", "Y", "N", "десятичной точкой", "Enter", "Backspace",
      "Загрузить данные из файла ?", "без .DAT", "сохранить на компьютер", "Загрузить с компьютера"]) {
      assert.ok(help.includes(said), `the help says ${said}`);
    }
    assert.ok(await page.locator("#help").isVisible());
    assert.ok(await page.locator("#loading").isHidden(), "the loading line is gone once the program runs");

    const hint = page.locator("#key-hint");
    await hint.waitFor({ state: "visible" });
    assert.equal(await hint.textContent(), "нажмите любую клавишу");
    const screenBox = await page.locator("#screen-area").boundingBox();
    const hintBox = await hint.boundingBox();
    assert.ok(hintBox.y >= screenBox.y + screenBox.height, "under the screen, not on it");
    // The one line the title asks to be read is seen whole, in a window no
    // taller than the screen and the heading.
    await page.waitForFunction(() => {
      const box = document.getElementById("key-hint").getBoundingClientRect();
      const v = window.visualViewport;
      return box.top >= v.offsetTop && box.bottom <= v.offsetTop + v.height;
    }, null, { timeout: 5000 }).catch(() => assert.fail("the hint is cut by the window's edge"));
    const rows = await page.evaluate(() => window.tpd.screen());
    assert.ok(!rows.join("").includes("нажмите"), "the 80x25 screen stays as it is");

    await page.keyboard.type("k");
    await page.waitForFunction(() => window.tpd.screen()[21].includes("?"));
    assert.ok(await hint.isHidden(), "gone with the title");
    await context.close();
  });

  test(`${view.name}: after a click on the list, a button, the help or the page the next key goes to the dialogue`, async () => {
    const { context, page } = await web.open(view);
    await page.keyboard.type("k");
    await page.waitForFunction(() => window.tpd.screen()[21].includes("?"));
    const targets = [
      { selector: "#file-list" },
      { selector: "#download" },
      { selector: "#help li:first-child" },
      { selector: "#help summary" },
      { selector: "h1" },
      { selector: "body", position: { x: 2, y: 2 } },
      { selector: "#screen-area" },
    ];
    // On a loaded machine the click a press makes can come after the press
    // has returned, and the focus goes back to the screen in a task after
    // that click: both are waited for, so that no late return of the focus
    // follows the blur at the end. Once in a few full runs beside busy loops
    // the driver's press made no click at all (the page saw nothing for 30 s):
    // then it presses again, and says so, with what the page saw.
    await page.evaluate(() => {
      window.clicksSeen = 0;
      window.pointerLog = [];
      for (const kind of ["pointerdown", "pointerup", "click"]) {
        document.addEventListener(kind, (e) => {
          if (kind === "click") window.clicksSeen += 1;
          window.pointerLog.push(`${kind} ${e.target.id || e.target.tagName}`);
        }, true);
      }
    });
    const settled = () => page.evaluate(() => new Promise((done) => setTimeout(done, 0)));
    const clicked = (before, timeout) => page.waitForFunction((k) => window.clicksSeen > k, before, { timeout })
      .then(() => true, () => false);
    let typed = "";
    for (const [i, target] of targets.entries()) {
      const before = await page.evaluate(() => window.clicksSeen);
      await press(page, view, target.selector, target.position);
      if (!(await clicked(before, 5000))) {
        const seen = await page.evaluate(() => window.pointerLog.slice(-6).join(", "));
        console.error(`${view.name}: no click 5 s after the press on ${target.selector} (the page saw: ${seen}); pressed again`);
        await press(page, view, target.selector, target.position);
        assert.ok(await clicked(before, 30000), `a click on ${target.selector} reaches the page`);
      }
      await settled();
      await page.waitForFunction(() => document.activeElement && document.activeElement.classList.contains("xterm-helper-textarea"));
      assert.ok(await page.locator("#screen-area.focused").count() === 1, `the frame shows the focus after ${target.selector}`);
      const digit = String(i % 10);
      await page.keyboard.type(digit);
      typed += digit;
      await page.waitForFunction((t) => window.tpd.screen()[21].trimEnd().endsWith(t), typed);
    }
    // No focus, no frame.
    await page.evaluate(() => document.activeElement.blur());
    assert.equal(await page.locator("#screen-area.focused").count(), 0);
    const outline = await page.locator("#screen-area").evaluate((e) => getComputedStyle(e).outlineStyle);
    assert.equal(outline, "dashed");
    await context.close();
  });
}

// A site that cannot start says why, in words for its user.
const failures = [
  { name: "the program's wasm file is missing", route: "**/tpd.wasm", respond: { status: 404, body: "not found" }, says: "tpd.wasm" },
  { name: "the program's wasm file is broken", route: "**/tpd.wasm",
    respond: { status: 200, contentType: "application/wasm", body: Buffer.from("\0asm broken") }, says: "tpd.wasm" },
  { name: "the program's script is missing", route: "**/tpd.js", respond: { status: 404, body: "" }, says: "tpd.js" },
  { name: "the terminal's script is missing", route: "**/xterm.js", respond: { status: 404, body: "" }, says: "xterm.js" },
  { name: "a page script is broken", route: "**/bridge.js", respond: { status: 200, contentType: "text/javascript", body: "({" },
    says: "bridge.js" },
];
for (const view of viewports) {
  for (const f of failures) {
    test(`${view.name}: when ${f.name} the page names it`, async () => {
      const context = await web.browser.newContext(view.options);
      const page = await context.newPage();
      await page.route(f.route, (route) => route.fulfill(f.respond));
      await page.goto(web.url);
      const failure = page.locator("#failure");
      await failure.waitFor({ state: "visible" });
      const text = await failure.textContent();
      assert.ok(text.includes(`Файл ${f.says} не загрузился`), text);
      assert.ok(text.includes("scripts/web.sh"), text);
      assert.doesNotMatch(text, /abort|wasm streaming|CompileError|undefined|TypeError/i);
      assert.ok(await page.locator("#loading").isHidden());
      assert.ok(await page.locator("#screen-area").isHidden(), "no screen that cannot work");
      await context.close();
    });
  }

  test(`${view.name}: opened as a file, the page says it needs a web server and names scripts/web.sh`, async () => {
    const context = await web.browser.newContext(view.options);
    const page = await context.newPage();
    await page.goto("file://" + join(site, "index.html"));
    const text = await page.locator("#failure").textContent();
    assert.ok(text.includes("нужен веб-сервер") && text.includes("scripts/web.sh"), text);
    assert.ok(await page.locator("#failure").isVisible());
    await context.close();
  });

  test(`${view.name}: a loading line shows until the program runs`, async () => {
    const context = await web.browser.newContext(view.options);
    const page = await context.newPage();
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route("**/tpd.wasm", async (route) => { await held; await route.continue(); });
    await page.goto(web.url);
    const loading = page.locator("#loading");
    assert.ok(await loading.isVisible());
    assert.match(await loading.textContent(), /загружается/);
    release();
    await load(page);
    assert.ok(await loading.isHidden());
    await context.close();
  });
}
