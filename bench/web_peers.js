// The web build beside other engines' pages of the same level screen, in one headless chromium,
// round by round (make bench-web PEERS_WEB=DIR; DIR holds phaser.html and floor.html). Each load
// is a fresh browser context (an empty cache), at the peers' 540 x 960, and measures in turn:
//   - the transfer: the bytes of everything the page loads as the server sends them (the build's
//     own brotli/gzip copies; the peers' files gzip-compressed on the fly);
//   - the first frame: the page's window.perf.firstFrame, in ms since the navigation started;
//   - time to interactive: clicks on a board tile from the navigation's start, every 10 ms, until
//     the page takes one (Huroof: the first frame that acted on input, perf.firstInput; Phaser:
//     its input listener on the canvas ran). The floor takes no input;
//   - a drag across the board: the renderer's CPU (Chromium's TaskDuration for the page) divided
//     by the frames the page actually presented during it;
//   - idle: a page left open with nothing moving, its CPU per second and the frames it drew;
//   - memory: the page's JS heap in use plus its wasm memory.
// Huroof shows its first path-search level, the screen the peers draw, drawn through WebGL (its
// default) and through SDL's software renderer on a 2D canvas, and both again at a phone's size.
// A figure, not a test: nothing here fails on time.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");

const { launch } = require("../tests/web/browser");
const { serve } = require("../scripts/web/serve");

const root = path.resolve(__dirname, "..");
const rounds = Number(process.env.ROUNDS || 5);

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
  const s = xs.filter(Number.isFinite).sort((a, b) => a - b);
  if (!s.length) return NaN;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Phaser's input listeners on its canvas, wrapped before the page runs: the first call is the
// first tap it took.
function watchCanvasInput() {
  const add = EventTarget.prototype.addEventListener;
  EventTarget.prototype.addEventListener = function (type, listener, ...rest) {
    if (this instanceof HTMLCanvasElement && /^(mousedown|pointerdown)$/.test(type) && typeof listener === "function") {
      const inner = listener;
      listener = function (...args) {
        if (window.perf && window.perf.firstInput == null) window.perf.firstInput = performance.now();
        return inner.apply(this, args);
      };
    }
    return add.call(this, type, listener, ...rest);
  };
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}
const frames = (page) => page.evaluate(() => window.perf.frames);

// One load of a page: with `interactive`, only the transfer, the first frame and the time to
// interactive (the clicks from the navigation's start are not a player's, and what they do to the
// page is not what the rest measures); without, the first frame, the drag, idle and memory.
async function load(browser, p, interactive) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(p.viewport);
    if (p.hook) await page.evaluateOnNewDocument(p.hook);
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Performance.enable");
    let bytes = 0;
    let requests = 0;
    cdp.on("Network.loadingFinished", (e) => {
      bytes += e.encodedDataLength;
      requests++;
    });
    // A press sent while the old document goes can lose its release, leaving the browser's button
    // held: each click lets go first.
    const click = async (x, y) => {
      await cdp.send("Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left", clickCount: 1 });
      await cdp.send("Input.dispatchMouseEvent", { type: "mousePressed", x, y, button: "left", clickCount: 1 });
      await cdp.send("Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left", clickCount: 1 });
    };
    let tapping = Boolean(interactive && p.tile);
    const taps = (async () => {
      while (tapping) {
        await click(p.tile.x, p.tile.y).catch(() => {});
        await sleep(10);
      }
    })();
    await page.goto(p.url);
    await page
      .waitForFunction("window.perf && window.perf.firstFrame !== null", { timeout: 60000 })
      .catch((e) => {
        throw new Error(`${p.name}${interactive ? ", clicked from the start" : ""}: no first frame (${e.message})`);
      });
    const out = { firstFrame: await page.evaluate(() => window.perf.firstFrame) };
    if (tapping) {
      // A page that takes none of the clicks in 30 s is counted as missed, not timed.
      const taken = await page.waitForFunction("window.perf.firstInput != null", { timeout: 30000 }).then(
        () => true,
        () => false
      );
      tapping = false;
      await taps;
      out.interactive = taken ? await page.evaluate(() => window.perf.firstInput) : NaN;
    }
    if (!((await frames(page)) > 0)) throw new Error(`${p.url}: no frame rendered`);
    if (p.check) await p.check(page);
    await sleep(300); // late requests
    Object.assign(out, { bytes, requests });
    if (interactive) return out;

    if (p.drag) {
      // The finger down on the first tile, then across the board in small steps, a frame apart.
      const [a, b] = p.drag;
      await sleep(500);
      const f0 = await frames(page);
      const t0 = await taskSeconds(cdp);
      await cdp.send("Input.dispatchMouseEvent", { type: "mousePressed", x: a.x, y: a.y, button: "left", clickCount: 1 });
      const steps = 60;
      for (let i = 1; i <= steps; i++) {
        const x = a.x + ((b.x - a.x) * i) / steps, y = a.y + ((b.y - a.y) * i) / steps;
        await cdp.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y, button: "left", buttons: 1 });
        await sleep(16);
      }
      await cdp.send("Input.dispatchMouseEvent", { type: "mouseReleased", x: b.x, y: b.y, button: "left", clickCount: 1 });
      await sleep(50);
      const drawn = (await frames(page)) - f0;
      out.dragFrames = drawn;
      out.dragCpuPerFrame = drawn > 0 ? ((await taskSeconds(cdp)) - t0) * 1000 / drawn : NaN;
    }

    // Nothing moving: what the open page costs.
    await sleep(1500);
    const idleSeconds = 2;
    const f1 = await frames(page);
    const t1 = await taskSeconds(cdp);
    await sleep(idleSeconds * 1000);
    out.idleFrames = (await frames(page)) - f1;
    out.idleCpu = ((await taskSeconds(cdp)) - t1) * 1000 / idleSeconds;

    await page.evaluate(() => new Promise((ok) => setTimeout(ok, 0)));
    const { usedSize } = await cdp.send("Runtime.getHeapUsage");
    const wasm = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0));
    out.memoryMB = (usedSize + wasm) / (1024 * 1024);
    return out;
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
  // Huroof's board in page points, read once from its dumps: the first tile and a drag across.
  const board = async (viewport) => {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport(viewport);
      await page.goto(`${url}?scene=1&ads=fill%3D0`);
      await page.waitForFunction("window.perf && window.perf.firstFrame !== null", { timeout: 60000 });
      return await page.evaluate(() => {
        const r = Module.canvas.getBoundingClientRect();
        const scale = Math.min(r.width / 1080, r.height / 1920);
        const at = (name) => {
          const text = Module.ccall("huroof_dump", "string", ["string"], ["object " + name]);
          const [x, y] = /rect=([-\d.]+),([-\d.]+)/.exec(text).slice(1).map(Number);
          return { x: r.left + (r.width - 1080 * scale) / 2 + x * scale, y: r.top + (r.height - 1920 * scale) / 2 + y * scale };
        };
        const tiles = [];
        for (let i = 1; i <= 40; i++) {
          const text = Module.ccall("huroof_dump", "string", ["string"], ["object " + i]);
          if (/active=1/.test(text)) tiles.push(at(String(i)));
        }
        tiles.sort((a, b) => a.y - b.y || a.x - b.x);
        const row = tiles.filter((t) => Math.abs(t.y - tiles[0].y) < 5);
        return { tile: tiles[0], drag: [row[0], row[row.length - 1]] };
      });
    } finally {
      await context.close();
    }
  };
  const deskBoard = await board(desk);
  const phoneBoard = await board(phone);
  const huroof = { check: levelShown };
  // Phaser's board: 7 x 5 tiles of 62 points, 70 apart, from (30, 160).
  const phaserBoard = { tile: { x: 61, y: 191 }, drag: [{ x: 61, y: 191 }, { x: 481, y: 191 }] };
  const pages = [
    { name: "huroof", url: `${url}?scene=1&ads=fill%3D0`, viewport: desk, ...huroof, ...deskBoard },
    { name: "phaser", url: `${url}peers/phaser.html`, viewport: desk, hook: watchCanvasInput, ...phaserBoard },
    { name: "floor", url: `${url}peers/floor.html`, viewport: desk },
    // SDL's software renderer on a 2D canvas beside its WebGL one (the default).
    { name: "huroof, 2D canvas", url: `${url}?scene=1&ads=fill%3D0&draw=2d`, viewport: desk, ...huroof, ...deskBoard },
    { name: "huroof, phone 390x844@3", url: `${url}?scene=1&ads=fill%3D0`, viewport: phone, ...huroof, ...phoneBoard },
    { name: "huroof, phone, 2D canvas", url: `${url}?scene=1&ads=fill%3D0&draw=2d`, viewport: phone, ...huroof, ...phoneBoard },
  ];
  const results = new Map(pages.map((p) => [p.name, []]));
  try {
    // A first load of each, not counted: the system's own caches (fonts, the binary) warm up.
    for (const p of pages) await load(browser, p, false);
    for (let r = 0; r < rounds; r++) {
      const order = pages.slice(r % pages.length).concat(pages.slice(0, r % pages.length));
      for (const p of order) {
        const first = await load(browser, p, true);
        const rest = await load(browser, p, false);
        results.get(p.name).push({ ...rest, ...first, firstFrame: first.firstFrame, firstFrameAgain: rest.firstFrame });
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  const fields = ["firstFrame", "interactive", "bytes", "dragCpuPerFrame", "dragFrames", "idleCpu", "idleFrames", "memoryMB"];
  const row = (name) => {
    const rs = results.get(name);
    const out = { requests: rs[0].requests, missed: rs.filter((x) => "interactive" in x && !Number.isFinite(x.interactive)).length };
    for (const f of fields) out[f] = rs[0][f] === undefined ? NaN : median(rs.map((x) => x[f]));
    return out;
  };
  const phaser = row("phaser");
  const floor = row("floor");
  const fmt = (v, d = 1, w = 9) => (Number.isFinite(v) ? v.toFixed(d) : "-").padStart(w);
  console.log(`${rounds} rounds, interleaved; medians. Transfer: as sent over the wire, all requests.`);
  console.log(
    "page                       first frame  interactive  transfer KB  req  drag ms/frame (frames)  idle ms/s (frames)  memory MB" +
      "  ff/phaser  ff/floor  drag/phaser"
  );
  for (const p of pages) {
    const x = row(p.name);
    if (x.missed) console.log(`${p.name}: ${x.missed} of ${rounds} loads took none of the clicks in 30 s`);
    console.log(
      `${p.name.padEnd(25)}${fmt(x.firstFrame, 1, 13)}${fmt(x.interactive, 1, 13)}${fmt(x.bytes / 1024, 1, 13)}` +
        `${String(x.requests).padStart(5)}${fmt(x.dragCpuPerFrame, 2, 15)} (${fmt(x.dragFrames, 0, 4)})   ` +
        `${fmt(x.idleCpu, 2, 11)} (${fmt(x.idleFrames, 0, 3)})  ${fmt(x.memoryMB, 1, 10)}` +
        `${fmt(x.firstFrame / phaser.firstFrame, 2, 11)}${fmt(x.firstFrame / floor.firstFrame, 2, 10)}` +
        `${fmt(x.dragCpuPerFrame / phaser.dragCpuPerFrame, 2, 13)}`
    );
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
