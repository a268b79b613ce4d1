// The web build beside other engines' pages of the same level screen, in one headless chromium,
// round by round (make bench-web PEERS_WEB=DIR; DIR holds phaser.html and floor.html):
//   - the transfer size: the bytes of everything the page loads, gzip-compressed by the server as a
//     web server would send them (what went over the wire, from the browser's own count);
//   - the first frame: the page's window.perf.firstFrame, in ms since the navigation started.
// Each load is a fresh browser context (an empty cache), at the peers' 540 x 960; Huroof shows its
// first path-search level, the screen the peers draw, and once more at a phone's size. A figure,
// not a test: nothing here fails on time.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");

const { launch } = require("../tests/web/browser");
const { serve } = require("../scripts/web/serve");

const root = path.resolve(__dirname, "..");
const rounds = Number(process.env.ROUNDS || 7);

// Phaser from npm, beside the peers' pages (its version pinned; no lockfile).
function phaserFolder() {
  const dir = path.join(root, "build/web-bench");
  const pkg = path.join(dir, "package.json");
  const want = JSON.stringify({ private: true, dependencies: { phaser: "3.90.0" } }, null, 2) + "\n";
  if (!fs.existsSync(path.join(dir, "node_modules/phaser/dist/phaser.min.js")) || fs.readFileSync(pkg, "utf8") !== want) {
    fs.mkdirSync(dir, { recursive: true });
    fs.writeFileSync(pkg, want);
    fs.writeFileSync(path.join(dir, ".npmrc"), "package-lock=false\nfund=false\naudit=false\n");
    execFileSync("npm", ["install", "--no-audit", "--no-fund", "--loglevel=error"], { cwd: dir, stdio: "inherit" });
  }
  return path.join(dir, "node_modules");
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function load(browser, page_url, viewport, check) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(viewport);
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    let bytes = 0;
    let requests = 0;
    cdp.on("Network.loadingFinished", (e) => {
      bytes += e.encodedDataLength;
      requests++;
    });
    await page.goto(page_url);
    await page.waitForFunction("window.perf && window.perf.firstFrame !== null", { timeout: 60000 });
    const perf = await page.evaluate(() => window.perf);
    if (!(perf.frames > 0)) throw new Error(`${page_url}: no frame rendered`);
    if (check) await check(page);
    await page.evaluate(() => new Promise((ok) => setTimeout(ok, 300))); // late requests
    return { firstFrame: perf.firstFrame, bytes, requests };
  } finally {
    await context.close();
  }
}

(async () => {
  const peers = path.resolve(process.argv[2] || path.join(root, "../shared/peers/web"));
  for (const f of ["phaser.html", "floor.html"])
    if (!fs.existsSync(path.join(peers, f))) throw new Error(`no ${f} in ${peers}`);
  const { server, url } = await serve({
    mounts: [
      ["/", path.join(root, "build/web")],
      ["/peers/", peers],
      ["/peers/node_modules/", phaserFolder()],
    ],
    gzip: true,
  });
  const { browser } = await launch();
  const desk = { width: 540, height: 960, deviceScaleFactor: 1 };
  const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  // Huroof's level is on the screen, not only its first frame: its tiles are there to dump.
  const levelShown = async (page) => {
    const tile = await page.evaluate(() => Module.ccall("huroof_dump", "string", ["string"], ["object 1"]));
    if (!/active=1/.test(tile)) throw new Error("Huroof's level is not on the screen");
  };
  const pages = [
    { name: "huroof", url: `${url}?scene=1&ads=fill%3D0`, viewport: desk, check: levelShown },
    { name: "phaser", url: `${url}peers/phaser.html`, viewport: desk },
    { name: "floor", url: `${url}peers/floor.html`, viewport: desk },
    { name: "huroof, phone 390x844@3", url: `${url}?scene=1&ads=fill%3D0`, viewport: phone, check: levelShown },
  ];
  const results = new Map(pages.map((p) => [p.name, []]));
  try {
    // A first load of each, not counted: the system's own caches (fonts, the binary) warm up.
    for (const p of pages) await load(browser, p.url, p.viewport, p.check);
    for (let r = 0; r < rounds; r++) {
      const order = pages.slice(r % pages.length).concat(pages.slice(0, r % pages.length));
      for (const p of order) results.get(p.name).push(await load(browser, p.url, p.viewport, p.check));
    }
  } finally {
    await browser.close();
    server.close();
  }
  const row = (name) => {
    const rs = results.get(name);
    return { ff: median(rs.map((x) => x.firstFrame)), kb: median(rs.map((x) => x.bytes)) / 1024, n: rs[0].requests };
  };
  const phaser = row("phaser");
  const floor = row("floor");
  console.log(`${rounds} rounds, interleaved; medians. Transfer: gzip over the wire, all requests.`);
  console.log("page                        first frame ms   transfer KB  requests   ff / phaser  ff / floor");
  for (const p of pages) {
    const x = row(p.name);
    console.log(
      `${p.name.padEnd(28)}${x.ff.toFixed(1).padStart(14)}${x.kb.toFixed(1).padStart(14)}${String(x.n).padStart(10)}` +
        `${(x.ff / phaser.ff).toFixed(2).padStart(14)}${(x.ff / floor.ff).toFixed(2).padStart(12)}`
    );
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
