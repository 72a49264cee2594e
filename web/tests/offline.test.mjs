// After one visit the page works offline through its service worker, whose
// cache is named for the build; it can be installed (a manifest with an
// icon); without a service worker it works as well. The program's fetch
// starts with the page.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { keysOf, load, site, start, typeKeys, viewports } from "./harness.mjs";

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

const build = readFileSync(join(site, "sw.js"), "utf8").match(/const BUILD = "([0-9a-f]+)"/)[1];

// The page's address as a visitor may have kept it: its folder or its file.
for (const view of viewports) for (const address of ["", "index.html"]) {
  test(`${view.name}: after a visit at /${address} the page starts offline there from the cache of its build`, async () => {
    const context = await web.browser.newContext(view.options);
    const page = await context.newPage();
    await load(page, web.url + address);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => (await caches.keys()).length > 0);
    assert.deepEqual(await page.evaluate(() => caches.keys()), [`tpd-${build}`]);
    const cached = await page.evaluate(async (name) =>
      (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname), `tpd-${build}`);
    for (const file of ["/", "/tpd.wasm", "/tpd.js", "/xterm.js", "/bridge.js"]) assert.ok(cached.includes(file), file);

    await context.setOffline(true);
    await load(page);
    await page.keyboard.type("k");
    await page.waitForFunction(() => window.tpd.screen()[21].includes("?"));
    await context.close();
  });
}

for (const view of viewports) {
  test(`${view.name}: the manifest names the app and an icon that loads; without a service worker the page runs`, async () => {
    const context = await web.browser.newContext({ ...view.options, serviceWorkers: "block" });
    const page = await context.newPage();
    await load(page, web.url);
    const href = await page.locator("link[rel=manifest]").getAttribute("href");
    const manifest = await page.evaluate(async (h) => (await fetch(h)).json(), href);
    assert.equal(manifest.short_name, "ТП-Д");
    assert.equal(manifest.display, "standalone");
    assert.ok(manifest.icons.length > 0);
    for (const icon of manifest.icons) {
      const loaded = await page.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return image.naturalWidth;
      }, icon.src);
      assert.ok(loaded > 0, icon.src);
    }
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null);
    await context.close();
  });

  test(`${view.name}: the program's bytes are asked for before its script has arrived`, async () => {
    const context = await web.browser.newContext(view.options);
    const page = await context.newPage();
    // The script comes late: the wasm must not wait for it.
    await page.route("**/tpd.js", async (route) => { await new Promise((r) => setTimeout(r, 300)); await route.continue(); });
    await load(page, web.url);
    const times = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType("resource")
      .filter((e) => /\/(tpd\.wasm|tpd\.js)$/.test(e.name)).map((e) => [e.name.replace(/.*\//, ""), [e.startTime, e.responseEnd]])));
    assert.ok(times["tpd.wasm"][0] < times["tpd.js"][1], JSON.stringify(times));
    await context.close();
  });
}

test("the document's module is not in the first cache; once used it is kept, and the document is made offline", async () => {
  const { context, page } = await web.open();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await caches.keys()).length > 0);
  const cachedNow = () => page.evaluate(async (name) =>
    (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname), `tpd-${build}`);
  // The worker controls the page from its next load on.
  await load(page);
  assert.ok(!(await cachedNow()).some((f) => f.startsWith("/tpd-report.")));
  const finish = async () => {
    await typeKeys(page, keysOf("variant-c5.keys"));
    await page.waitForFunction(() => window.tpd.status() !== null);
  };
  await finish();
  const online = await page.evaluate(() => window.tpd.document());
  assert.ok(online && online.length >= 3);
  const cached = await cachedNow();
  for (const file of ["/tpd-report.js", "/tpd-report.wasm"]) assert.ok(cached.includes(file), file);

  await context.setOffline(true);
  await load(page);
  await finish();
  assert.deepEqual(await page.evaluate(() => window.tpd.document()), online);
  await context.close();
});

test("once the check has run, its module and the simulator are kept, and the check runs offline", async () => {
  const { context, page } = await web.open();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await caches.keys()).length > 0);
  // The worker controls the page from its next load on.
  await load(page);
  const keys = keysOf("variant-c5.keys");
  assert.ok(keys.endsWith("2\n2\n"));
  const checked = async () => {
    await page.check("#verify");
    await typeKeys(page, keys.slice(0, -4) + "kkk2\n2\n");  // a key after the text, one after the table, one after the picture
    await page.waitForFunction(() => window.tpd.status() !== null, null, { timeout: 60000 });
    return page.evaluate(() => window.tpdTools.checkReport());
  };
  const online = await checked();
  assert.ok(online, "the check ran");

  await context.setOffline(true);
  await load(page);
  const offline = await checked();
  assert.ok(offline, "the check ran offline");
  assert.deepEqual(offline, online);
  await context.close();
});
