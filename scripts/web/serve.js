// A static web server on 127.0.0.1 for the web build, its browser test and its bench.
//   node scripts/web/serve.js [--port N] [--gzip] FOLDER [PREFIX=FOLDER ...]
// FOLDER is served at /, each PREFIX=FOLDER at /PREFIX/. Only files inside those folders are ever
// served: a path is decoded, resolved and checked before it touches the disk. A file's brotli or
// gzip copy beside it (FILE.br, FILE.gz, which the web build writes) is sent to clients that take
// it; --gzip also compresses files that have no copy (the peers' pages, for the bench).
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".css": "text/css",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ttf": "font/ttf",
  ".webmanifest": "application/manifest+json",
};

// The file a request names, or null when it names nothing inside the served folders.
function resolve(mounts, url) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(url, "http://localhost").pathname);
  } catch (e) {
    return null;
  }
  if (pathname.includes("\0")) return null;
  for (const [prefix, root] of mounts) {
    if (!pathname.startsWith(prefix)) continue;
    const file = path.resolve(root, "." + path.posix.normalize("/" + pathname.slice(prefix.length)));
    if (file !== root && !file.startsWith(root + path.sep)) return null;
    return file;
  }
  return null;
}

// Each file compressed once, as a server with precompressed files sends it: the time a page takes
// is the page's, not the compressor's.
const gzipped = new Map();
function compressed(file, body) {
  const key = `${file}:${fs.statSync(file).mtimeMs}`;
  if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, { level: 9 }));
  return gzipped.get(key);
}

// A compressed copy that is as new as the file it copies.
function fresh(file, copy) {
  try {
    return fs.statSync(copy).mtimeMs >= fs.statSync(file).mtimeMs;
  } catch (e) {
    return false;
  }
}

// Starts serving; resolves to {server, url}. mounts: [[prefix, folder], ...], longest prefix first.
function serve({ mounts, port = 0, gzip = false }) {
  const table = mounts
    .map(([prefix, folder]) => [prefix, fs.realpathSync(folder)])
    .sort((a, b) => b[0].length - a[0].length);
  const server = http.createServer((req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405).end();
      return;
    }
    let file = resolve(table, req.url);
    if (file && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
    if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
    };
    const accepted = req.headers["accept-encoding"] || "";
    const copy = [["br", ".br"], ["gzip", ".gz"]].find(
      ([coding, ext]) => new RegExp(`\\b${coding}\\b`).test(accepted) && fresh(file, file + ext)
    );
    let body;
    if (copy) {
      body = fs.readFileSync(file + copy[1]);
      headers["Content-Encoding"] = copy[0];
    } else {
      body = fs.readFileSync(file);
      if (gzip && /\bgzip\b/.test(accepted)) {
        body = compressed(file, body);
        headers["Content-Encoding"] = "gzip";
      }
    }
    headers["Vary"] = "Accept-Encoding";
    // A revalidation (the service worker's, the browser's cache) of an unchanged file is answered
    // without its body.
    const stat = fs.statSync(file);
    headers["ETag"] = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}-${headers["Content-Encoding"] || "identity"}"`;
    if (req.headers["if-none-match"] === headers["ETag"]) {
      res.writeHead(304, { ETag: headers["ETag"], "Cache-Control": "no-cache", Vary: "Accept-Encoding" }).end();
      return;
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ok({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

module.exports = { serve, resolve };

if (require.main === module) {
  const args = process.argv.slice(2);
  let port = 8080;
  let gzip = false;
  const mounts = [];
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--port") port = Number(args[++i]);
    else if (args[i] === "--gzip") gzip = true;
    else if (args[i].includes("=")) {
      const [prefix, folder] = args[i].split("=");
      mounts.push(["/" + prefix.replace(/^\/+|\/+$/g, "") + "/", folder]);
    } else mounts.push(["/", args[i]]);
  }
  if (!mounts.some(([p]) => p === "/") || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node scripts/web/serve.js [--port N] [--gzip] FOLDER [PREFIX=FOLDER ...]");
    process.exit(2);
  }
  serve({ mounts, port, gzip }).then(
    ({ url }) => console.log(`serving ${mounts.map(([p, f]) => `${f} at ${p}`).join(", ")} on ${url}`),
    (e) => {
      console.error(`cannot serve on 127.0.0.1:${port}: ${e.message}`);
      process.exit(1);
    }
  );
}
