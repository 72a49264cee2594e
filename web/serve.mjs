// A static file server for the page on 127.0.0.1 only: what scripts/web.sh
// runs and what the browser tests start. Every answer can be revalidated
// (ETag and Last-Modified, 304 when unchanged); a file with a .br or .gz
// beside it, made at build time, is sent compressed to a browser that takes
// it.
//
//   node web/serve.mjs DIR [PORT]
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};

// Preferred first: brotli is the smaller.
const ENCODINGS = [
  { name: "br", suffix: ".br" },
  { name: "gzip", suffix: ".gz" },
];

// The encodings the request takes (q=0 refuses one).
export function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

async function statFile(file) {
  try {
    const s = await stat(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

// The same file in the same encoding has the same tag as long as its size
// and time are the same.
function tagOf(s, encoding) {
  return `"${s.size.toString(16)}-${Math.floor(s.mtimeMs).toString(16)}${encoding ? "-" + encoding : ""}"`;
}

function unchanged(req, tag, modified) {
  const match = req.headers["if-none-match"];
  if (match !== undefined) {
    return match.split(",").some((t) => {
      const v = t.trim();
      return v === "*" || v === tag || v === "W/" + tag;
    });
  }
  const since = Date.parse(req.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(modified.getTime() / 1000) <= Math.floor(since / 1000);
}

// Resolves when the server listens; port 0 takes a free one (server.address().port).
export function serve(dir, port = 8080) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    // Nothing outside the site folder is served.
    if ((file !== root && !file.startsWith(root + sep)) || path.includes("\0")) {
      res.writeHead(403).end();
      return;
    }
    const plain = await statFile(file);
    if (!plain) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
      return;
    }
    // A compressed copy counts only when it is not older than the file.
    const taken = acceptedEncodings(req.headers["accept-encoding"]);
    let chosen = null;
    for (const e of ENCODINGS) {
      if (!taken.has(e.name)) continue;
      const s = await statFile(file + e.suffix);
      if (s && s.mtimeMs >= plain.mtimeMs) {
        chosen = { ...e, stat: s };
        break;
      }
    }
    const s = chosen ? chosen.stat : plain;
    const tag = tagOf(s, chosen && chosen.name);
    const headers = {
      "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      // Asked again each time, answered 304 while unchanged.
      "Cache-Control": "no-cache",
      ETag: tag,
      "Last-Modified": plain.mtime.toUTCString(),
      Vary: "Accept-Encoding",
    };
    if (unchanged(req, tag, plain.mtime)) {
      res.writeHead(304, headers).end();
      return;
    }
    let body;
    try {
      body = await readFile(chosen ? file + chosen.suffix : file);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
      return;
    }
    if (chosen) headers["Content-Encoding"] = chosen.name;
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      server.removeListener("error", fail);
      ok(server);
    });
  });
}

// The command line: a usage fault is status 2, a server that cannot listen 1;
// each is one line on stderr.
export function parseArguments(args) {
  const [dir, port, ...rest] = args;
  if (!dir || rest.length) return { error: "usage: node serve.mjs DIR [PORT]" };
  let isDir = false;
  try {
    isDir = statSync(dir).isDirectory();
  } catch {
    isDir = false;
  }
  if (!isDir) return { error: `serve.mjs: ${dir} is not a folder` };
  if (port === undefined) return { dir, port: 8080 };
  if (!/^[0-9]{1,5}$/.test(port) || Number(port) > 65535) {
    return { error: `serve.mjs: the port must be a number from 0 to 65535, not ${port}` };
  }
  return { dir, port: Number(port) };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const parsed = parseArguments(process.argv.slice(2));
  if (parsed.error) {
    console.error(parsed.error);
    process.exit(2);
  }
  try {
    const server = await serve(parsed.dir, parsed.port);
    console.log(`http://127.0.0.1:${server.address().port}/`);
  } catch (e) {
    const why = e.code === "EADDRINUSE" ? "is in use" : e.code === "EACCES" ? "is not allowed" : `cannot be used (${e.code || e.message})`;
    console.error(`serve.mjs: port ${parsed.port} on 127.0.0.1 ${why}`);
    process.exit(1);
  }
}
