// The page server and the site as built: arguments it refuses in one line,
// answers that can be revalidated, the compressed copies made at build time,
// and the site behind another static server.
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { createServer, request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { serve } from "../serve.mjs";
import { finishSite } from "../site-build/finish-site.mjs";
import { load, repo, site, start, viewports } from "./harness.mjs";

const serveScript = join(repo, "web/serve.mjs");

function get(port, path, headers = {}) {
  return new Promise((resolve, reject) => {
    request({ host: "127.0.0.1", port, path, headers }, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on("error", reject).end();
  });
}

test("bad arguments and a port in use end in one line, status 2 or 1", async () => {
  const busy = createServer();
  await new Promise((ok) => busy.listen(0, "127.0.0.1", ok));
  const taken = String(busy.address().port);
  try {
    const cases = [
      { args: [site, "abc"], status: 2, says: /port must be a number/ },
      { args: [site, "70000"], status: 2, says: /port must be a number/ },
      { args: [site, "-1"], status: 2, says: /port must be a number/ },
      { args: ["/nonexistent"], status: 2, says: /\/nonexistent is not a folder/ },
      { args: [join(site, "index.html")], status: 2, says: /is not a folder/ },
      { args: [], status: 2, says: /^usage: / },
      { args: [site, "1", "2"], status: 2, says: /^usage: / },
      { args: [site, taken], status: 1, says: new RegExp(`port ${taken} on 127.0.0.1 is in use`) },
    ];
    for (const c of cases) {
      // Asynchronous: the busy port's server must go on answering meanwhile.
      const r = await new Promise((resolve) => {
        const child = spawn(process.execPath, [serveScript, ...c.args]);
        let stderr = "";
        let stdout = "";
        child.stderr.on("data", (d) => { stderr += d; });
        child.stdout.on("data", (d) => { stdout += d; });
        const timer = setTimeout(() => child.kill(), 5000);
        child.on("close", (status) => { clearTimeout(timer); resolve({ status, stderr, stdout }); });
      });
      const what = JSON.stringify(c.args);
      assert.equal(r.status, c.status, what);
      assert.equal(r.stdout, "", what);
      assert.match(r.stderr, /^[^\n]+\n$/, `${what}: one line, not ${JSON.stringify(r.stderr)}`);
      assert.match(r.stderr.trim(), c.says, what);
    }
  } finally {
    busy.close();
  }
});

test("answers carry ETag and Last-Modified and are 304 while unchanged; a changed file is sent again", async () => {
  const dir = mkdtempSync(join(tmpdir(), "tpd-serve-"));
  const server = await serve(dir, 0);
  const port = server.address().port;
  try {
    writeFileSync(join(dir, "a.js"), "one");
    utimesSync(join(dir, "a.js"), 1e9, 1e9);
    const first = await get(port, "/a.js");
    assert.equal(first.status, 200);
    assert.equal(first.body.toString(), "one");
    assert.equal(first.headers["cache-control"], "no-cache");
    const tag = first.headers.etag;
    const modified = first.headers["last-modified"];
    assert.ok(tag && modified);
    for (const headers of [{ "If-None-Match": tag }, { "If-None-Match": `"x", W/${tag}` }, { "If-Modified-Since": modified }]) {
      const again = await get(port, "/a.js", headers);
      assert.equal(again.status, 304, JSON.stringify(headers));
      assert.equal(again.body.length, 0);
    }
    // A tag that does not match wins over the date.
    assert.equal((await get(port, "/a.js", { "If-None-Match": '"x"', "If-Modified-Since": modified })).status, 200);

    writeFileSync(join(dir, "a.js"), "two!");
    const changed = await get(port, "/a.js", { "If-None-Match": tag, "If-Modified-Since": modified });
    assert.equal(changed.status, 200);
    assert.equal(changed.body.toString(), "two!");
    assert.notEqual(changed.headers.etag, tag);
    assert.equal((await get(port, "/missing.js")).status, 404);
    assert.equal((await get(port, "/../etc/passwd")).status, 404);
    assert.equal((await get(port, "/..%2f..%2fetc%2fpasswd")).status, 403);
  } finally {
    server.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test("the build's compressed copies are sent to a browser that takes them, each with its own tag", async () => {
  const server = await serve(site, 0);
  const port = server.address().port;
  try {
    const plain = readFileSync(join(site, "tpd.wasm"));
    const cases = [
      { accept: "gzip, deflate, br", encoding: "br", unpack: brotliDecompressSync },
      { accept: "gzip", encoding: "gzip", unpack: gunzipSync },
      { accept: "br;q=0, gzip;q=1", encoding: "gzip", unpack: gunzipSync },
      { accept: "identity", encoding: undefined, unpack: (b) => b },
      { accept: undefined, encoding: undefined, unpack: (b) => b },
    ];
    const tags = new Set();
    for (const c of cases) {
      const r = await get(port, "/tpd.wasm", c.accept ? { "Accept-Encoding": c.accept } : {});
      assert.equal(r.status, 200);
      assert.equal(r.headers["content-encoding"], c.encoding, c.accept);
      assert.equal(r.headers["content-type"], "application/wasm");
      assert.equal(r.headers.vary, "Accept-Encoding");
      assert.ok(r.body.length < plain.length || !c.encoding);
      assert.deepEqual(c.unpack(r.body), plain, c.accept);
      tags.add(r.headers.etag);
    }
    assert.equal(tags.size, 3, "plain, br and gzip have tags of their own");
  } finally {
    server.close();
  }
});

test("the build step names the worker's cache after the files and compresses only what shrinks", () => {
  const dir = mkdtempSync(join(tmpdir(), "tpd-finish-"));
  try {
    writeFileSync(join(dir, "index.html"), "<!doctype html>" + "<p>x</p>".repeat(200));
    writeFileSync(join(dir, "tiny.js"), "1");
    writeFileSync(join(dir, "old.js.br"), "stale");
    const first = finishSite(dir);
    const worker = readFileSync(join(dir, "sw.js"), "utf8");
    assert.ok(worker.includes(`const BUILD = "${first}"`));
    assert.ok(worker.includes('const FILES = ["./","tiny.js"]'), worker);
    assert.equal(brotliDecompressSync(readFileSync(join(dir, "index.html.br"))).toString(), readFileSync(join(dir, "index.html"), "utf8"));
    assert.equal(gunzipSync(readFileSync(join(dir, "index.html.gz"))).toString(), readFileSync(join(dir, "index.html"), "utf8"));
    assert.throws(() => readFileSync(join(dir, "tiny.js.br")), /ENOENT/);
    assert.throws(() => readFileSync(join(dir, "old.js.br")), /ENOENT/);
    assert.equal(finishSite(dir), first, "the same files, the same name");
    writeFileSync(join(dir, "tiny.js"), "2");
    assert.notEqual(finishSite(dir), first);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

let web;
before(async () => { web = await start(); });
after(async () => { await web.stop(); });

// The bytes each response took on the wire as the browser counts them, and
// the statuses the server answered.
async function firstAndSecondLoad(view) {
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  let statuses = [];
  server.on("request", (req, res) => res.on("finish", () => statuses.push(`${req.url} ${res.statusCode}`)));
  const context = await web.browser.newContext(view.options);
  const page = await context.newPage();
  const loads = [];
  try {
    for (let i = 0; i < 2; ++i) {
      statuses = [];
      const cdp = await context.newCDPSession(page);
      await cdp.send("Network.enable");
      const sizes = new Map();
      const encodings = [];
      cdp.on("Network.loadingFinished", (e) => sizes.set(e.requestId, e.encodedDataLength));
      cdp.on("Network.responseReceived", (e) => {
        const headers = Object.fromEntries(Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
        encodings.push({ url: new URL(e.response.url).pathname, status: e.response.status,
                         encoding: headers["content-encoding"] || "" });
      });
      await load(page, url);
      await page.waitForTimeout(200);
      await cdp.detach();
      loads.push({ bytes: [...sizes.values()].reduce((a, b) => a + b, 0), statuses, encodings });
    }
  } finally {
    await context.close();
    server.close();
  }
  return loads;
}

for (const view of viewports) {
  // The figure (about 250 KB) is reported, not judged: what is judged is that
  // every text and program file of the first load came compressed, and that
  // a reload is answered by 304s.
  test(`${view.name}: a first load comes compressed, a reload only 304s`, async () => {
    const [first, again] = await firstAndSecondLoad(view);
    assert.ok(first.statuses.some((s) => s === "/tpd.wasm 200"), JSON.stringify(first.statuses));
    const sent = first.encodings.filter((e) => e.status === 200 && /\.(js|wasm|css|html)$|\/$/.test(e.url));
    assert.ok(sent.length >= 4, JSON.stringify(first.encodings));
    for (const e of sent) assert.match(e.encoding, /^(br|gzip)$/, `${e.url} came as "${e.encoding}"`);
    assert.ok(again.statuses.length > 0 && again.statuses.every((s) => s.endsWith(" 304")), JSON.stringify(again.statuses));
    console.log(`${view.name}: first load ${first.bytes} bytes on the wire, a reload ${again.bytes}`);
  });
}

test("the site runs behind python3 -m http.server too", async (t) => {
  if (spawnSync("python3", ["--version"]).status !== 0) return t.skip("no python3");
  const probe = createServer();
  await new Promise((ok) => probe.listen(0, "127.0.0.1", ok));
  const port = probe.address().port;
  await new Promise((ok) => probe.close(ok));
  const python = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1"], { cwd: site, stdio: "ignore" });
  try {
    const context = await web.browser.newContext();
    const page = await context.newPage();
    for (let i = 0; ; ++i) {
      try {
        await page.goto(`http://127.0.0.1:${port}/`);
        break;
      } catch (e) {
        if (i > 50) throw e;
        await page.waitForTimeout(100);
      }
    }
    await load(page);
    await page.keyboard.type("k");
    await page.waitForFunction(() => window.tpd.screen().some((row) => row.includes("?")));
    await context.close();
  } finally {
    python.kill();
  }
});
