// The schematic over the screen and the screen after its key; the report of
// the print answer, downloaded, equal to the terminal edition's report file.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { assertTranscript, keysOf, nativeSchematic, repo, runNative, start, typeKeys } from "./harness.mjs";

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

test("the schematic of circuit 5 covers the screen in 4:3 until a key, then the load offer shows", async () => {
  const dir = mkdtempSync(join(tmpdir(), "tpd-web-schematic-"));
  try {
    const png = join(dir, "c5.png");
    assert.equal(spawnSync(nativeSchematic, ["5", png]).status, 0);
    const { context, page } = await web.open();
    await typeKeys(page, "k5\n");
    const picture = page.locator("#picture-canvas");
    await picture.waitFor({ state: "visible" });
    await picture.screenshot({ path: join(repo, "build-web", "schematic-c5.png") });

    const box = await picture.boundingBox();
    const area = await page.locator("#screen-area").boundingBox();
    assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${box.width}x${box.height}`);
    assert.ok(box.x >= area.x && box.y >= area.y && box.x + box.width <= area.x + area.width + 0.5 &&
              box.y + box.height <= area.y + area.height + 0.5, "inside the screen area");
    // Its pixels are those of the terminal edition's picture, white on black.
    const same = await page.evaluate(async (bytes) => {
      const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: "image/png" }));
      const theirs = new OffscreenCanvas(image.width, image.height).getContext("2d");
      theirs.drawImage(image, 0, 0);
      const canvas = document.getElementById("picture-canvas");
      const ours = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      const want = theirs.getImageData(0, 0, image.width, image.height).data;
      let lit = 0, other = 0;
      for (let i = 0; i < ours.length; i += 4) {
        if (ours[i] === 255) ++lit;
        else if (ours[i] !== 0) ++other;
      }
      return { size: [canvas.width, canvas.height], equal: ours.length === want.length && ours.every((v, i) => v === want[i]), lit, other };
    }, [...readFileSync(png)]);
    assert.deepEqual(same.size, [640, 480]);
    assert.ok(same.equal, "the canvas shows the picture pixel for pixel");
    assert.ok(same.lit > 1000 && same.other === 0, JSON.stringify(same));

    await page.keyboard.type("k");
    await picture.waitFor({ state: "hidden" });
    const rows = await page.evaluate(() => window.tpd.screen());
    assert.equal(rows[7], "    Загрузить данные из файла ?");
    assert.equal(rows[9], "              Y or N");
    assert.ok(rows.every((row) => row.length <= 40), "the 40-column form");
    await page.screenshot({ path: join(repo, "build-web", "after-schematic-c5.png") });
    await context.close();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test("the print answer offers the report as TPD-REPORT.TXT, equal to the terminal edition's file", async () => {
  const keys = keysOf("variant-c5.keys").replace(/2\n$/, "1\n");  // print, the last answer
  const native = runNative(keys, { keepFolder: true });
  try {
    assert.equal(native.status, 0);
    const report = readFileSync(join(native.folder, "TPD-REPORT.TXT"));
    assert.equal(report.toString("utf8").split("\n").length, 90);  // 89 lines and the last line end

    const { context, page } = await web.open();
    const downloaded = page.waitForEvent("download");
    await typeKeys(page, keys);
    const download = await downloaded;
    assert.equal(download.suggestedFilename(), "TPD-REPORT.TXT");
    assert.deepEqual(readFileSync(await download.path()), report);
    // Set for the print dialog in a monospace font; the screen names the file.
    assert.equal(await page.locator("#report").textContent(), report.toString("utf8"));
    await page.waitForFunction(() => window.tpd.status() === 0);
    // The line after the report says what the page did with it, in the
    // transcript too, where it stands for the terminal's line.
    const rows = await page.evaluate(() => window.tpd.screen());
    const said = "Отчет открыт для печати и записан в файл TPD-REPORT.TXT";
    assert.ok(rows.includes(said), rows.join("\n"));
    assert.ok(!rows.join("\n").includes("Принтер недоступен"));
    const transcript = await page.evaluate(() => window.tpd.transcript());
    assert.ok(transcript.endsWith("? 1\n" + said + "\n"), transcript.slice(-200));
    assert.ok(native.stdout.toString("utf8").endsWith("? 1\nПринтер недоступен, результаты записаны в файл TPD-REPORT.TXT\n"));
    await assertTranscript(page, native.stdout.toString("utf8"));
    await context.close();
  } finally {
    rmSync(native.folder, { recursive: true, force: true });
  }
});
