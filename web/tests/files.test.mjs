// Data files in the browser's storage: a saved file survives a reload and
// loads into the review, downloads with the terminal edition's bytes, and a
// storage that refuses a write shows the error screen and keeps the old file.
import assert from "node:assert/strict";
import { readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { keysOf, load, runNative, start, assertTranscript, typeKeys, viewports } from "./harness.mjs";

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

const saving = keysOf("variant-c0.keys");  // saves MOTOR0
// Circuit 0 again, its data loaded from MOTOR0 (typed in lower case), up to
// the review's key: the first stage then waits.
const loading = "k0\nkYmotor0\nk";

async function downloadStored(page, name) {
  await page.selectOption("#file-list", name);
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
  assert.equal(download.suggestedFilename(), name);
  return readFileSync(await download.path());
}

test("a saved file survives a reload, loads into the review and downloads as the terminal edition wrote it", async () => {
  const native = runNative(saving, { keepFolder: true });
  try {
    const nativeDat = readFileSync(join(native.folder, "MOTOR0.DAT"));
    const nativeLoad = runNative(loading, { folder: native.folder });
    assert.equal(nativeLoad.status, 3);  // its input ended at the first stage

    const { context, page } = await web.open();
    await typeKeys(page, saving);
    await page.waitForFunction(() => window.tpd.status() === 0);
    assert.deepEqual(await downloadStored(page, "MOTOR0.DAT"), nativeDat);

    await load(page);
    assert.equal(await page.evaluate(() => window.tpd.status()), null);
    await typeKeys(page, loading);
    const expected = nativeLoad.stdout.toString("utf8");
    assert.ok(expected.includes(" 380 "), "the review shows the loaded values");
    await assertTranscript(page, expected);
    await context.close();
  } finally {
    rmSync(native.folder, { recursive: true, force: true });
  }
});

test("a file saved in one tab of the page loads in another that was open already", async () => {
  const native = runNative(saving, { keepFolder: true });
  try {
    const { context, page } = await web.open();
    const other = await context.newPage();
    await load(other, web.url);
    await typeKeys(page, saving);
    await page.waitForFunction(() => window.tpd.status() === 0);
    await other.waitForFunction(() => [...document.querySelectorAll("#file-list option")].some((o) => o.value === "MOTOR0.DAT"));
    await typeKeys(other, loading);
    await assertTranscript(other, runNative(loading, { folder: native.folder }).stdout.toString("utf8"));
    await context.close();
  } finally {
    rmSync(native.folder, { recursive: true, force: true });
  }
});

test("a file uploaded from the computer is stored and loads", async () => {
  const native = runNative(saving, { keepFolder: true });
  try {
    const { context, page } = await web.open();
    await page.setInputFiles("#upload", join(native.folder, "MOTOR0.DAT"));
    await page.waitForFunction(() => [...document.querySelectorAll("#file-list option")].some((o) => o.value === "MOTOR0.DAT"));
    await typeKeys(page, loading);
    const expected = runNative(loading, { folder: native.folder }).stdout.toString("utf8");
    await assertTranscript(page, expected);
    await context.close();
  } finally {
    rmSync(native.folder, { recursive: true, force: true });
  }
});

test("a write the storage refuses shows the error screen and keeps the old file", async () => {
  const native = runNative(saving, { keepFolder: true });
  try {
    const { context, page } = await web.open();
    await typeKeys(page, saving);
    await page.waitForFunction(() => window.tpd.status() === 0);
    const before = await downloadStored(page, "MOTOR0.DAT");

    // From now on the storage is full.
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    });
    await page.keyboard.press("Enter");  // the ended program starts again
    await page.waitForFunction(() => window.tpd.status() === null && window.tpd.screen()[2].includes("ПРОГРАММА"));
    await typeKeys(page, saving.slice(0, saving.indexOf("MOTOR0\n") + "MOTOR0\n".length).replace("380", "400"));
    await page.waitForFunction(() => window.tpd.screen().some((row) => row.includes("Ошибка Ввода/Вывода")));
    assert.ok((await page.evaluate(() => window.tpd.screen())).some((row) => row.includes("Повторите ввод")));
    assert.deepEqual(await downloadStored(page, "MOTOR0.DAT"), before);
    await load(page);  // what the storage itself holds
    assert.deepEqual(await downloadStored(page, "MOTOR0.DAT"), before);
    assert.deepEqual(before, readFileSync(join(native.folder, "MOTOR0.DAT")));
    await context.close();
  } finally {
    rmSync(native.folder, { recursive: true, force: true });
  }
});

// The list's file is deleted, and an upload replaces a stored file, only when
// the question is answered yes.
async function listed(page) {
  return page.locator("#file-list option").allTextContents();
}

for (const view of viewports) {
  for (const answer of [true, false]) {
    test(`${view.name}: delete asks first; answered ${answer ? "yes" : "no"} the file is ${answer ? "gone" : "kept"}`, async () => {
      const native = runNative(saving, { keepFolder: true });
      try {
        const { context, page } = await web.open(view);
        await page.setInputFiles("#upload", join(native.folder, "MOTOR0.DAT"));
        await page.waitForFunction(() => document.querySelectorAll("#file-list option").length === 1);
        await page.selectOption("#file-list", "MOTOR0.DAT");
        let asked = "";
        page.once("dialog", (d) => { asked = d.message(); return answer ? d.accept() : d.dismiss(); });
        await page.click("#delete");
        await page.waitForFunction(() => /удален|оставлен/.test(document.getElementById("file-message").textContent));
        assert.equal(asked, "Удалить файл MOTOR0.DAT из браузера?");
        await load(page);  // what the storage itself holds
        assert.deepEqual(await listed(page), answer ? [] : ["MOTOR0.DAT"]);
        await context.close();
      } finally {
        rmSync(native.folder, { recursive: true, force: true });
      }
    });

    test(`${view.name}: an upload over a stored file asks first; answered ${answer ? "yes" : "no"} it is ${answer ? "replaced" : "kept"}`, async () => {
      const first = runNative(saving, { keepFolder: true });
      const second = runNative(saving.replace("kN380\n", "kN400\n"), { keepFolder: true });
      try {
        const { context, page } = await web.open(view);
        await page.setInputFiles("#upload", join(first.folder, "MOTOR0.DAT"));
        await page.waitForFunction(() => /записан/.test(document.getElementById("file-message").textContent));
        let asked = "";
        page.once("dialog", (d) => { asked = d.message(); return answer ? d.accept() : d.dismiss(); });
        await page.evaluate(() => { document.getElementById("file-message").textContent = ""; });
        await page.setInputFiles("#upload", join(second.folder, "MOTOR0.DAT"));
        await page.waitForFunction(() => document.getElementById("file-message").textContent !== "");
        assert.equal(asked, "Файл MOTOR0.DAT уже есть в браузере. Заменить его?");
        const kept = readFileSync(join((answer ? second : first).folder, "MOTOR0.DAT"));
        assert.deepEqual(await downloadStored(page, "MOTOR0.DAT"), kept);
        await context.close();
      } finally {
        rmSync(first.folder, { recursive: true, force: true });
        rmSync(second.folder, { recursive: true, force: true });
      }
    });
  }
}

// Names the terminal edition cannot store in its folder are refused at the
// save offer with its error screen; the longest it can is stored.
const saveUpTo = saving.slice(0, saving.indexOf("MOTOR0\n"));
const names = [
  { name: "a folder", typed: "A/B", stored: false },
  { name: "256 bytes with .DAT", typed: "Ж".repeat(126), stored: false },
  { name: "255 bytes with .DAT", typed: "Ж".repeat(125) + "Z", stored: true },
];
for (const n of names) {
  test(`a name of ${n.name} is ${n.stored ? "stored" : "refused with the error screen"}, as in the terminal`, async () => {
    const keys = saveUpTo + n.typed + "\n";
    const native = runNative(keys, { keepFolder: true });
    try {
      const expected = native.stdout.toString("utf8");
      assert.equal(expected.includes("Ошибка Ввода/Вывода"), !n.stored);
      const { context, page } = await web.open();
      await typeKeys(page, keys);
      await assertTranscript(page, expected);
      assert.deepEqual(await listed(page), n.stored ? [n.typed + ".DAT"] : []);
      await context.close();
    } finally {
      rmSync(native.folder, { recursive: true, force: true });
    }
  });
}

// What the upload refuses, each said under the list and nothing stored; a
// lower-case .dat is a data file as the dialogue finds it.
const uploads = [
  { name: "notes.txt", size: 8, message: "Файл notes.txt не загружен: файлы данных оканчиваются на .DAT", stored: [] },
  { name: "BIG.DAT", size: 1048577, message: "Файл BIG.DAT слишком велик", stored: [] },
  { name: "Ж".repeat(126) + ".DAT", size: 8, message: /^Имя файла Ж+\.DAT не подходит: длиннее 255 байт$/, stored: [] },
  { name: "motor1.dat", size: 8, message: "Файл motor1.dat записан", stored: ["motor1.dat"] },
];
test("an upload too large, with too long a name or not a .DAT is refused with its reason", async () => {
  const { context, page } = await web.open();
  for (const u of uploads) {
    await page.evaluate(() => { document.getElementById("file-message").textContent = ""; });
    await page.setInputFiles("#upload", { name: u.name, mimeType: "application/octet-stream", buffer: Buffer.alloc(u.size, 0x20) });
    await page.waitForFunction(() => document.getElementById("file-message").textContent !== "");
    const said = await page.textContent("#file-message");
    if (u.message instanceof RegExp) assert.match(said, u.message, u.name);
    else assert.equal(said, u.message, u.name);
    await page.waitForFunction((n) => document.querySelectorAll("#file-list option").length === n, u.stored.length);
    assert.deepEqual(await listed(page), u.stored, u.name);
  }
  await context.close();
});

// A long name without a space, as the dialogue can store it, breaks in the
// line under the list instead of widening the page past its screen.
for (const view of viewports) {
  test(`${view.name}: the line about a file with a long name stays inside the page`, async () => {
    const { context, page } = await web.open(view);
    const name = "Ж".repeat(125) + "Z.DAT";
    await page.setInputFiles("#upload", { name, mimeType: "application/octet-stream", buffer: Buffer.from(" 380 \r\n") });
    await page.waitForFunction(() => /записан/.test(document.getElementById("file-message").textContent));
    const [message, side, widths] = await page.evaluate(() => [
      document.getElementById("file-message").getBoundingClientRect().toJSON(),
      document.getElementById("side").getBoundingClientRect().toJSON(),
      [document.documentElement.scrollWidth, document.documentElement.clientWidth],
    ]);
    assert.ok(message.right <= side.right + 0.5, `the line ends at ${message.right}, the column at ${side.right}`);
    assert.ok(widths[0] <= widths[1], `the page ${widths[0]} wide in ${widths[1]}`);
    assert.ok(await page.evaluate(() => document.getElementById("file-message").scrollWidth <= document.getElementById("file-message").clientWidth));
    await context.close();
  });
}
