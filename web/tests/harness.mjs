// What the browser tests share: the page served from build-web/site, Debian's
// chromium driven headless by playwright-core, the terminal edition to
// compare with, and keys typed as keyboard events.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../serve.mjs";

export const repo = resolve(fileURLToPath(new URL("../..", import.meta.url)));
export const site = process.env.TPD_WEB_SITE || join(repo, "build-web/site");
export const nativeTpd = process.env.TPD_NATIVE || join(repo, "build/tpd");
export const nativeSchematic = process.env.TPD_NATIVE_SCHEMATIC || join(repo, "build/tpd-schematic");
const browserPath = process.env.TPD_CHROMIUM || "/usr/bin/chromium";

export function keysOf(name) {
  return readFileSync(join(repo, "testdata", name), "utf8");
}

// The two kinds of screen every page test runs in: a desktop window and a
// phone held upright (touch, no keyboard at hand).
export const viewports = [
  { name: "desktop", options: { viewport: { width: 1100, height: 600 } } },
  { name: "phone", options: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 } },
];

// The page on a free port and one browser for a test file.
export async function start() {
  const server = await serve(site, 0);
  const browser = await chromium.launch({ executablePath: browserPath, headless: true });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    browser,
    // A fresh profile: its own IndexedDB, downloads allowed; a desktop
    // window unless another of `viewports` is given.
    async open(view = viewports[0]) {
      const context = await browser.newContext({ acceptDownloads: true, ...view.options });
      const page = await context.newPage();
      page.on("pageerror", (e) => console.error("page error:", e.message));
      await load(page, url);
      return { context, page };
    },
    async stop() {
      await browser.close();
      server.close();
    },
  };
}

// Navigates (or reloads) and waits for the title screen.
export async function load(page, url) {
  if (url) await page.goto(url);
  else await page.reload();
  await page.waitForFunction(() => window.tpd && window.tpd.screen()[2].includes("ПРОГРАММА"));
}

// Each character a key event; a line end the Enter key, 0x08 and 0x7F the
// Backspace key (as the stream form reads them).
export async function typeKeys(page, text) {
  for (const part of text.split(/(\r\n|\r|\n|\x08|\x7f)/)) {
    if (part === "\x08" || part === "\x7f") await page.keyboard.press("Backspace");
    else if (/^[\r\n]+$/.test(part)) await page.keyboard.press("Enter");
    else if (part) await page.keyboard.type(part);
  }
}

// The terminal edition run over the keys in a folder of its own (a fresh one
// unless given), without a print spooler: stdout, status, folder.
export function runNative(keys, { folder, keepFolder = false } = {}) {
  const dir = folder || mkdtempSync(join(tmpdir(), "tpd-web-test-"));
  const r = spawnSync(nativeTpd, [], { input: keys, cwd: dir, env: { PATH: "/nonexistent" }, timeout: 30000 });
  if (r.error) throw r.error;
  const result = { stdout: r.stdout, status: r.status, folder: dir };
  if (!folder && !keepFolder) rmSync(dir, { recursive: true, force: true });
  return result;
}

// The free space of a file listing is the machine's own, and the line after
// the report says where each edition put it; everything else of a transcript
// must match byte for byte.
export function sameTranscriptAs(text) {
  return text
    .replace(/^\d+ Bytes free$/gm, "<free> Bytes free")
    .replace(/^(Принтер недоступен, результаты записаны в файл|Отчет открыт для печати и записан в файл) TPD-REPORT\.TXT$/gm,
      "<the report's place>");
}

// Waits until the page's transcript is the expected one (the program has
// taken every key), or the time is up; then they must be equal.
export async function assertTranscript(page, expected, timeout = 20000) {
  const want = sameTranscriptAs(expected);
  const deadline = Date.now() + timeout;
  let got;
  do {
    got = sameTranscriptAs(await page.evaluate(() => window.tpd.transcript()));
    if (got === want) break;
    await page.waitForTimeout(50);
  } while (Date.now() < deadline);
  assert.equal(got, want);
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}
