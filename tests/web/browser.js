// Debian's chromium, headless, driven by puppeteer-core, and what the web tests and the bench do
// with it: a phone's viewport, the game's dumps, canvas units turned into page points, and a
// finger or a mouse on the canvas.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

// The browser: $CHROMIUM, or chromium on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(dir, "chromium");
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error("no chromium on PATH (install Debian's chromium package, or set CHROMIUM)");
}

// The profiles this run made go when it ends: each holds tens of megabytes.
const madeProfiles = [];
process.on("exit", () => {
  for (const dir of madeProfiles) fs.rmSync(dir, { recursive: true, force: true });
});

// A fresh profile folder, or the one given (a relaunch on the same profile).
async function launch({ profile, extraArgs = [] } = {}) {
  let userDataDir = profile;
  if (!userDataDir) {
    userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "huroof-chromium-"));
    madeProfiles.push(userDataDir);
  }
  // Headless, and a profile of its own, come from puppeteer (headless, userDataDir).
  const args = [
    "--disable-gpu",
    "--enable-unsafe-swiftshader", // WebGL drawn in software: there is no GPU here
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    ...extraArgs,
  ];
  // Chromium's sandbox cannot start as root; users' machines never need this.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir });
  return { browser, profile: userDataDir };
}

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const canvasSize = { width: 1080, height: 1920 };

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

function parseObjects(text) {
  const out = [];
  let current = null;
  for (const line of text.split("\n")) {
    const eq = line.indexOf("=");
    if (eq < 0) continue;
    const key = line.slice(0, eq);
    const value = line.slice(eq + 1);
    if (key === "object") out.push((current = { object: value }));
    else if (current) current[key] = value;
  }
  return out;
}

// A phone's rule for sound, which headless chromium does not apply: an audio context starts
// suspended, and runs only once the player has touched the page, clicked or pressed a key.
// (Activation as the browser counts it would not do: the automation's own calls grant it.) And an
// ear on what the page sends to the speakers: window.soundLevel(), the loudest RMS over a moment.
function phoneSound() {
  let touched = false;
  for (const type of ["touchend", "pointerup", "mousedown", "keydown", "click"])
    window.addEventListener(type, (e) => (touched = touched || e.isTrusted), true);
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      if (!touched) super.suspend();
    }
    resume() {
      // Before a touch nothing happens, as on a phone.
      if (!touched) return new Promise(() => {});
      return super.resume();
    }
  };
  const ears = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const ear = this.context.createAnalyser();
      ear.fftSize = 2048;
      connect.call(this, ear);
      ears.push(ear);
    }
    return connect.call(this, target, ...rest);
  };
  window.soundLevel = async () => {
    let loudest = 0;
    const samples = new Float32Array(2048);
    for (let i = 0; i < 8; i++) {
      for (const ear of ears) {
        ear.getFloatTimeDomainData(samples);
        let sum = 0;
        for (const v of samples) sum += v * v;
        loudest = Math.max(loudest, Math.sqrt(sum / samples.length));
      }
      await new Promise((ok) => setTimeout(ok, 40));
    }
    return loudest;
  };
}

// A page of the game, with what a test needs to watch it and play it.
class game_page {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.console = [];
    page.on("console", (m) => this.console.push(`${m.type()}: ${m.text()}`));
    page.on("pageerror", (e) => this.console.push(`pageerror: ${e.message}`));
  }

  static async open(browser, url, viewport = phone) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(phoneSound);
    const cdp = await page.createCDPSession();
    const g = new game_page(page, cdp);
    await page.goto(url);
    await g.firstFrame();
    return g;
  }

  async firstFrame(timeout = 60000) {
    await this.page.waitForFunction("window.perf && window.perf.firstFrame !== null", { timeout });
  }

  // A `dump` of the game's script language, parsed: {object: {key: value}} or prefs as {key: value}.
  async dumpText(what) {
    const text = await this.page.evaluate((w) => Module.ccall("huroof_dump", "string", ["string"], [w]), what);
    if (text.startsWith("error:")) throw new Error(`dump ${what}: ${text}`);
    return text;
  }
  // The shown objects whose names start with `prefix`, each as {object, active, rect, text, ...}.
  async objects(prefix) {
    return parseObjects(await this.dumpText(`objects ${prefix}`));
  }
  // The shown object of that exact name, or null.
  async object(name) {
    return (await this.objects(name)).find((o) => o.object === name) || null;
  }
  // The first object of that name, shown or hidden (active "0"), or null.
  async anyObject(name) {
    const text = await this.page.evaluate((w) => Module.ccall("huroof_dump", "string", ["string"], [w]), `object ${name}`);
    return text.startsWith("error:") ? null : parseObjects(text)[0];
  }
  async prefs() {
    const out = {};
    for (const line of (await this.dumpText("prefs")).split("\n")) {
      const m = /^pref ([^=]+)=(.*)$/.exec(line);
      if (m) out[m[1]] = Number(m[2]);
    }
    return out;
  }
  async waitFor(what, check, timeout = 15000) {
    const end = Date.now() + timeout;
    let last;
    while (Date.now() < end) {
      last = await check();
      if (last) return last;
      await sleep(50);
    }
    throw new Error(`timed out waiting for ${what}`);
  }
  async waitForObject(name, timeout) {
    return this.waitFor(`${name} to show`, () => this.object(name), timeout);
  }

  // Where a canvas point is on the page: the canvas fills the page, the game's 1080 x 1920 picture
  // letterboxed into it and centred.
  async toPage(p) {
    const box = await this.page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    const scale = Math.min(box.width / canvasSize.width, box.height / canvasSize.height);
    return {
      x: box.x + (box.width - canvasSize.width * scale) / 2 + p.x * scale,
      y: box.y + (box.height - canvasSize.height * scale) / 2 + p.y * scale,
    };
  }
  async centreOf(name) {
    const o = await this.waitForObject(name);
    const [x, y] = o.rect.split(",").map(Number);
    return { x, y };
  }

  // A finger on the touch screen, through the browser's own touch input.
  async touch(type, points) {
    await this.cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  // A slow slide through canvas points, in steps of about `step` page pixels, a frame apart.
  async drag(canvasPoints, { step = 6, lift = true } = {}) {
    const points = [];
    for (const c of canvasPoints) points.push(await this.toPage(c));
    await this.touch("touchStart", [points[0]]);
    await sleep(30);
    for (let i = 1; i < points.length; i++) {
      const a = points[i - 1];
      const b = points[i];
      const n = Math.max(1, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / step));
      for (let k = 1; k <= n; k++) {
        await this.touch("touchMove", [{ x: a.x + ((b.x - a.x) * k) / n, y: a.y + ((b.y - a.y) * k) / n }]);
        await sleep(16);
      }
    }
    if (lift) {
      await this.touch("touchEnd", []);
      await sleep(50);
    }
  }
  async dragThrough(names, options) {
    const centres = [];
    for (const n of names) centres.push(await this.centreOf(n));
    await this.drag(centres, options);
  }
  async tap(name) {
    const p = await this.toPage(await this.centreOf(name));
    await this.touch("touchStart", [p]);
    await sleep(40);
    await this.touch("touchEnd", []);
    await sleep(60);
  }
  async click(name) {
    const p = await this.toPage(await this.centreOf(name));
    await this.page.mouse.click(p.x, p.y, { delay: 40 });
    await sleep(60);
  }
}

module.exports = { launch, game_page, phone, canvasSize, sleep, chromiumPath };
