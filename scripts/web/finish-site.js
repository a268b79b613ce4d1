// The web build's last step (its build runs it after the game's link):
//   node scripts/web/finish-site.js SITE ICON_TOOL WORKER_TEMPLATE
// draws the home-screen icons with the game's own icon tool, writes the app manifest, writes the
// service worker with the list of every file the page loads and a cache name taken from their
// contents, and puts a gzip and a brotli copy beside each file that compresses.
"use strict";
const crypto = require("crypto");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");

const [site, iconTool, workerTemplate] = process.argv.slice(2);
if (!site || !iconTool || !workerTemplate) {
  console.error("usage: node scripts/web/finish-site.js SITE ICON_TOOL WORKER_TEMPLATE");
  process.exit(2);
}

// --- PNG ------------------------------------------------------------------------------------------
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
function png(size, rgba) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8; // bits per channel
  ihdr[9] = 6; // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk("IHDR", ihdr), chunk("IDAT", zlib.deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

// --- icons ----------------------------------------------------------------------------------------
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "huroof-icons-"));
function tile(size) {
  const file = path.join(tmp, `${size}.rgba`);
  execFileSync("node", [iconTool, String(size), file], { stdio: "inherit" });
  const rgba = fs.readFileSync(file);
  if (rgba.length !== size * size * 4) throw new Error(`the icon tool drew ${rgba.length} bytes for ${size} px`);
  return rgba;
}
// The tile on a full square of `ground`, at `share` of its side: a phone's mask (a circle, a
// squircle) cuts only the ground, never the tile (the safe zone is the middle 80% circle).
function onGround(size, share, ground) {
  const inner = Math.round(size * share);
  const t = tile(inner);
  const out = Buffer.alloc(size * size * 4);
  const off = Math.floor((size - inner) / 2);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const o = (y * size + x) * 4;
      const tx = x - off, ty = y - off;
      const a = tx >= 0 && ty >= 0 && tx < inner && ty < inner ? t[(ty * inner + tx) * 4 + 3] / 255 : 0;
      for (let i = 0; i < 3; i++) {
        const fg = a > 0 ? t[(ty * inner + tx) * 4 + i] : 0;
        out[o + i] = Math.round(fg * a + ground[i] * (1 - a));
      }
      out[o + 3] = 255;
    }
  }
  return out;
}

const indexHtml = fs.readFileSync(path.join(site, "index.html"), "utf8");
const themeMatch = /<meta name="theme-color" content="(#[0-9a-f]{6})">/i.exec(indexHtml);
if (!themeMatch) throw new Error(`${site}/index.html: no <meta name="theme-color" content="#rrggbb">`);
const theme = themeMatch[1];
const gameGround = [24, 28, 56]; // the game's night-blue background, behind the splash card

fs.rmSync(path.join(site, "icons"), { recursive: true, force: true });
fs.mkdirSync(path.join(site, "icons"));
const icons = [];
for (const size of [48, 72, 96, 144, 192, 512]) {
  fs.writeFileSync(path.join(site, `icons/icon-${size}.png`), png(size, tile(size)));
  icons.push({ src: `icons/icon-${size}.png`, sizes: `${size}x${size}`, type: "image/png", purpose: "any" });
}
for (const size of [192, 512]) {
  fs.writeFileSync(path.join(site, `icons/maskable-${size}.png`), png(size, onGround(size, 0.56, gameGround)));
  icons.push({ src: `icons/maskable-${size}.png`, sizes: `${size}x${size}`, type: "image/png", purpose: "maskable" });
}
// Phones that read a touch icon instead of the manifest round its corners themselves.
fs.writeFileSync(path.join(site, "icons/touch-180.png"), png(180, onGround(180, 0.78, gameGround)));
fs.rmSync(tmp, { recursive: true, force: true });

// --- manifest -------------------------------------------------------------------------------------
const manifest = {
  id: "./",
  name: "حروف · Huroof",
  short_name: "حروف",
  description: "ألغاز الكلمات العربية · Arabic word puzzles",
  lang: "ar",
  dir: "rtl",
  start_url: "./",
  scope: "./",
  display: "standalone",
  orientation: "portrait",
  background_color: theme,
  theme_color: theme,
  categories: ["games", "puzzle"],
  icons,
};
fs.writeFileSync(path.join(site, "huroof.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

// --- service worker -------------------------------------------------------------------------------
const compressedCopy = (name) => /\.(gz|br)$/.test(name);
function listFiles(dir, prefix = "") {
  const out = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const rel = prefix + e.name;
    if (e.isDirectory()) out.push(...listFiles(path.join(dir, e.name), rel + "/"));
    else if (e.isFile() && rel !== "sw.js" && !compressedCopy(rel)) out.push(rel);
  }
  return out.sort();
}
const files = listFiles(site);
const template = fs.readFileSync(workerTemplate, "utf8");
const hash = crypto.createHash("sha256");
for (const f of files) hash.update(f + "\0").update(fs.readFileSync(path.join(site, f))).update("\0");
hash.update(template);
const build = hash.digest("hex").slice(0, 16);
// The page itself is asked for as the folder ("./"), not only by its file name.
const worker =
  `// Written by the build: every file of this build and the build's name.\n` +
  `const BUILD = ${JSON.stringify(build)};\n` +
  `const FILES = ${JSON.stringify(["./", ...files], null, 1)};\n\n` +
  template;
fs.writeFileSync(path.join(site, "sw.js"), worker);

// --- compressed copies ----------------------------------------------------------------------------
for (const f of listFiles(site).concat("sw.js")) {
  if (/\.png$/.test(f)) continue; // compressed already
  const file = path.join(site, f);
  const body = fs.readFileSync(file);
  const mtime = fs.statSync(file).mtimeMs;
  const copies = [
    [".gz", () => zlib.gzipSync(body, { level: 9 })],
    [".br", () => zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length } })],
  ];
  for (const [ext, make] of copies) {
    const copy = file + ext;
    if (fs.existsSync(copy) && fs.statSync(copy).mtimeMs >= mtime) continue;
    const packed = make();
    if (packed.length < body.length) fs.writeFileSync(copy, packed);
    else fs.rmSync(copy, { force: true });
  }
}
// Copies of files that are gone, or older than what they copy, are never served.
for (const e of fs.readdirSync(site, { recursive: true })) {
  const name = String(e);
  if (!compressedCopy(name)) continue;
  const source = path.join(site, name.slice(0, -3));
  const copy = path.join(site, name);
  if (!fs.existsSync(source) || fs.statSync(copy).mtimeMs < fs.statSync(source).mtimeMs) fs.rmSync(copy);
}
console.log(`web site: build ${build}, ${files.length} files for offline play`);
