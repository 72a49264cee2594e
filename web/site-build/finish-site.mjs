// The last step of the site's build: the service worker with this build's
// name and file list, then a .br and a .gz beside every file that shrinks,
// so a server can send them as they are (web/serve.mjs does). Each file is
// written under a temporary name and renamed, never left half-written.
//
//   node web/site-build/finish-site.mjs SITE_DIR
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { fileURLToPath } from "node:url";

const COMPRESSED = [".br", ".gz"];
// Loaded only when first needed (the simulator, the page's two companion
// modules), not cached with the site: the worker keeps each as it passes.
const ON_DEMAND = ["eecircuit-engine.js", "eecircuit-engine.LICENSE.txt",
  "tpd-verify.js", "tpd-verify.wasm", "tpd-report.js", "tpd-report.wasm"];
// What is worth compressing: text and the program; pictures are compressed already.
const TEXTUAL = /\.(html|js|mjs|css|wasm|svg|json|webmanifest|txt)$/;

function writeAtomically(path, bytes) {
  const temporary = `${path}.tmp-${process.pid}`;
  try {
    writeFileSync(temporary, bytes);
    renameSync(temporary, path);
  } catch (e) {
    rmSync(temporary, { force: true });
    throw e;
  }
}

export function siteFiles(dir) {
  return readdirSync(dir)
    .filter((n) => statSync(join(dir, n)).isFile())
    .filter((n) => !COMPRESSED.some((s) => n.endsWith(s)) && !n.includes(".tmp-") && n !== "sw.js")
    .sort();
}

// The build's name: a digest of every file the worker caches, so a new build
// gets a cache of its own and the old one is dropped.
export function buildName(dir, files) {
  const hash = createHash("sha256");
  for (const name of files) hash.update(name).update("\0").update(readFileSync(join(dir, name))).update("\0");
  return hash.digest("hex").slice(0, 16);
}

export function finishSite(dir) {
  const files = siteFiles(dir);
  const build = buildName(dir, files);
  const template = readFileSync(fileURLToPath(new URL("sw.template.js", import.meta.url)), "utf8");
  const cached = ["./", ...files.filter((n) => n !== "index.html" && !ON_DEMAND.includes(n))];
  const worker = template
    .replace('"@BUILD@"', JSON.stringify(build))
    .replace("[/* @FILES@ */]", JSON.stringify(cached));
  writeAtomically(join(dir, "sw.js"), worker);

  for (const name of [...files, "sw.js"]) {
    const path = join(dir, name);
    if (!TEXTUAL.test(name)) continue;
    const bytes = readFileSync(path);
    const variants = {
      ".br": brotliCompressSync(bytes, {
        params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
      }),
      ".gz": gzipSync(bytes, { level: 9 }),
    };
    for (const [suffix, packed] of Object.entries(variants)) {
      // A copy no smaller than the file is not worth a second form.
      if (packed.length < bytes.length) writeAtomically(path + suffix, packed);
      else rmSync(path + suffix, { force: true });
    }
  }
  // Copies whose file is gone (renamed in the page) would be served for nothing.
  for (const name of readdirSync(dir)) {
    const suffix = COMPRESSED.find((s) => name.endsWith(s));
    if (suffix && !files.includes(name.slice(0, -suffix.length)) && name.slice(0, -suffix.length) !== "sw.js") {
      rmSync(join(dir, name), { force: true });
    }
  }
  return build;
}

if (process.argv[1] && process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  if (!dir || process.argv.length > 3) {
    console.error("usage: node finish-site.mjs SITE_DIR");
    process.exit(2);
  }
  try {
    finishSite(dir);
  } catch (e) {
    console.error(`finish-site.mjs: ${e.message}`);
    process.exit(1);
  }
}
