// Keys typed faster than the screen is drawn, across the switch from 80 to
// 40 columns: the load offer shows alone, row 25 keeps nothing.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { load, start, viewports } from "./harness.mjs";

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

const LOADS = 40;

for (const view of viewports) {
  test(`${view.name}: k5<Enter>k typed at once ${LOADS} times leaves row 25 empty`, async () => {
    const { context, page } = await web.open(view);
    const spoiled = [];
    for (let i = 0; i < LOADS; ++i) {
      if (i > 0) await load(page);
      // At full speed: the keys are there before the screen is drawn.
      await page.keyboard.type("k5\nk");
      await page.waitForFunction(() => window.tpd.screen()[9].includes("Y or N"));
      // Drawn to the end: the terminal has parsed everything it was sent.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));
      const rows = await page.evaluate(() => window.tpd.screen());
      if (rows[24] !== "" || rows[7] !== "    Загрузить данные из файла ?") spoiled.push(`load ${i + 1}: ${JSON.stringify(rows)}`);
    }
    assert.deepEqual(spoiled, []);
    await context.close();
  });
}
