// The web build as a phone's app: installable from the browser, started with the network off
// after one visit, a new build taking over whole, and the game clear of a notch. Run by
// `make web-test` beside web_test.js, on a copy of build/web/ that each test may change.
"use strict";
const assert = require("node:assert/strict");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { after, before, describe, test } = require("node:test");

const browserModule = require("./browser");
const { game_page, phone, sleep } = browserModule;
const levels = require("./levels");
const { serve } = require("../../scripts/web/serve");

const root = path.resolve(__dirname, "../..");
const built = path.join(root, "build/web");
const iconTool = path.join(root, "build/web-cmake/src/app/huroof_icon_pixels.js");

const active = (o) => Boolean(o && o.active === "1");
const tapToSpell = (url) => `${url}?scene=${levels.firstScene.tap_to_spell}&ads=fill%3D0`;

// A site of its own (a copy, timestamps kept so its compressed copies stay fresh) on a server of
// its own, which a test may stop to take the network away.
async function ownSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "huroof-site-"));
  execFileSync("cp", ["-a", built + "/.", dir]);
  const { server, url } = await serve({ mounts: [["/", dir]] });
  let stopped = false;
  const stop = async () => {
    if (stopped) return;
    stopped = true;
    await new Promise((ok) => {
      server.close(ok);
      server.closeAllConnections();
    });
  };
  // The copy goes when its server does.
  const remove = async () => {
    await stop();
    fs.rmSync(dir, { recursive: true, force: true });
  };
  return { dir, url, stop, remove };
}

// A browser whose profile folder goes when it closes.
async function launch() {
  const { browser, profile } = await browserModule.launch();
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser };
}

// The page's service worker in charge, its build's files all kept.
async function keptForOffline(g) {
  return g.page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((ok) => setTimeout(ok, 50));
    return { scope: reg.scope, caches: await caches.keys() };
  });
}

async function playTapToSpell(g) {
  await g.waitFor("the level", async () => active(await g.object("back_button")));
  await sleep(400); // a new screen takes taps a moment after it shows
  for (const w of levels.tapWords()) for (const t of w) await g.tap(t);
  await g.waitFor("the end of the level", async () => active(await g.object("end_panel")), 20000);
}

describe("installable on a phone's home screen", () => {
  let browser;
  let site;
  before(async () => {
    site = await ownSite();
    ({ browser } = await launch());
  });
  after(async () => {
    if (browser) await browser.close();
    if (site) await site.remove();
  });

  test("chromium finds nothing against installing it, and its manifest is the game's", async () => {
    const g = await game_page.open(browser, site.url);
    await keptForOffline(g);
    const { installabilityErrors } = await g.cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], JSON.stringify(installabilityErrors));
    const { errors, data } = await g.cdp.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.match(manifest.name, /حروف/);
    assert.match(manifest.name, /Huroof/);
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    // The launch screen hands over to the page without a flash of another colour.
    const page = await g.page.evaluate(() => ({
      background: getComputedStyle(document.body).backgroundColor,
      theme: document.querySelector('meta[name="theme-color"]').content,
      lang: document.documentElement.lang,
      dir: document.documentElement.dir,
      title: document.title,
    }));
    const hex = (rgb) => "#" + rgb.match(/\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, "0")).join("");
    assert.equal(manifest.background_color, hex(page.background));
    assert.equal(manifest.theme_color, page.theme);
    assert.deepEqual([page.lang, page.dir], ["ar", "rtl"]);
    assert.match(page.title, /حروف/);
    // Every icon is a picture of the size it claims; a maskable one fills its square (the mask
    // cuts its ground, never a transparent corner).
    const purposes = new Set(manifest.icons.map((i) => i.purpose));
    assert.ok(purposes.has("maskable") && purposes.has("any"), [...purposes].join());
    const sizes = manifest.icons.map((i) => i.sizes);
    assert.ok(sizes.includes("192x192") && sizes.includes("512x512"), sizes.join());
    for (const icon of manifest.icons) {
      const seen = await g.page.evaluate(async (src) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        const c = document.createElement("canvas");
        c.width = img.naturalWidth;
        c.height = img.naturalHeight;
        const ctx = c.getContext("2d");
        ctx.drawImage(img, 0, 0);
        const corner = ctx.getImageData(0, 0, 1, 1).data[3];
        const middle = ctx.getImageData(c.width >> 1, c.height >> 1, 1, 1).data[3];
        return { size: `${c.width}x${c.height}`, corner, middle };
      }, icon.src);
      assert.equal(seen.size, icon.sizes, icon.src);
      assert.equal(seen.middle, 255, `${icon.src}: the tile is drawn`);
      if (icon.purpose === "maskable") assert.equal(seen.corner, 255, `${icon.src}: a corner shows through`);
    }
  });

  test("the canvas keeps clear of a notch and the home indicator", async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      const notched = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
      await page.setViewport(notched);
      const cdp = await page.createCDPSession();
      const insets = { top: 48, topMax: 48, bottom: 34, bottomMax: 34, left: 0, leftMax: 0, right: 0, rightMax: 0 };
      await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
      const g = new game_page(page, cdp);
      await page.goto(tapToSpell(site.url));
      await g.firstFrame();
      await g.waitFor("the level", async () => active(await g.object("back_button")));
      const rect = await page.evaluate(() => {
        const r = Module.canvas.getBoundingClientRect();
        return { top: r.top, bottom: r.bottom, width: r.width, pixels: Module.canvas.height };
      });
      assert.deepEqual([rect.top, rect.bottom, rect.width], [48, 915 - 34, 412]);
      assert.ok(Math.abs(rect.pixels - (915 - 48 - 34) * 2.625) <= 1, `the canvas's pixels follow its size: ${rect.pixels}`);
      // The level's top and bottom controls are inside the safe area, and a tap on them lands.
      for (const name of ["back_button", "help_button"]) {
        const p = await g.toPage(await g.centreOf(name));
        assert.ok(p.y > 48 && p.y < 915 - 34, `${name} at ${p.y}`);
      }
      await sleep(400);
      fs.mkdirSync(path.join(root, "build/web-test/screenshots"), { recursive: true });
      await page.screenshot({ path: path.join(root, "build/web-test/screenshots/notch-412x915.png") });
      await playTapToSpell(g);
    } finally {
      await context.close();
    }
  });
});

describe("offline after one visit", () => {
  test("the game starts and a level plays with the server gone", async () => {
    const site = await ownSite();
    const { browser } = await launch();
    try {
      let g = await game_page.open(browser, tapToSpell(site.url));
      const kept = await keptForOffline(g);
      assert.equal(kept.caches.length, 1, kept.caches.join());
      assert.match(kept.caches[0], /^huroof-[0-9a-f]{16}$/);
      // No network at all: the server stopped, and the browser told it is offline.
      await site.stop();
      await g.page.setOfflineMode(true);
      await g.page.reload();
      await g.firstFrame();
      assert.deepEqual(g.console.filter((l) => /^error|pageerror/.test(l)), []);
      await playTapToSpell(g);
      // An address the game's first visit never asked for, with other flags, is the game too.
      await g.page.close();
      g = await game_page.open(browser, `${site.url}?scene=1&ads=fill%3D0`);
      await g.page.setOfflineMode(true);
      await g.waitFor("path-search level 1", async () => active(await g.object("text1")));
    } finally {
      await browser.close();
      await site.remove();
    }
  });

  test("a new build takes over whole once the old one's pages are closed, and its cache goes", async () => {
    const site = await ownSite();
    const { browser } = await launch();
    try {
      let g = await game_page.open(browser, tapToSpell(site.url));
      const first = (await keptForOffline(g)).caches;
      // The next build: its page changed, finished again as the build finishes it.
      const index = path.join(site.dir, "index.html");
      fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<head>", '<head>\n<meta name="build" content="next">'));
      execFileSync("node", [path.join(root, "scripts/web/finish-site.js"), site.dir, iconTool,
                            path.join(root, "src/backends/web/service_worker.js")]);
      const marker = () => g.page.evaluate(() => document.querySelector('meta[name="build"]')?.content ?? "first");
      await g.page.close();
      // The old build serves this page whole while the new one gets ready beside it.
      g = await game_page.open(browser, tapToSpell(site.url));
      assert.equal(await marker(), "first");
      await g.page.evaluate(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        await reg.update();
        while (!reg.waiting) await new Promise((ok) => setTimeout(ok, 50));
      });
      const both = await g.page.evaluate(() => caches.keys());
      assert.equal(both.length, 2, both.join());
      await g.page.close();
      g = await game_page.open(browser, tapToSpell(site.url));
      assert.equal(await marker(), "next");
      await g.waitFor("the old cache gone", async () => {
        const now = await g.page.evaluate(() => caches.keys());
        return now.length === 1 && !first.includes(now[0]);
      });
      await playTapToSpell(g);
    } finally {
      await browser.close();
      await site.remove();
    }
  });
});

describe("a phone's habits", () => {
  test("the screen stays on during a level; found words and the win buzz, not with the sound effects off", async () => {
    const site = await ownSite();
    const { browser } = await launch();
    try {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(phone);
      // The motor, heard: each pattern the page asks for, passed on to the browser's own.
      await page.evaluateOnNewDocument(() => {
        window.buzzes = [];
        const real = navigator.vibrate.bind(navigator);
        navigator.vibrate = (p) => {
          window.buzzes.push([].concat(p));
          return real(p);
        };
      });
      const cdp = await page.createCDPSession();
      await cdp.send("Browser.setPermission", {
        permission: { name: "screen-wake-lock" },
        setting: "granted",
        origin: new URL(site.url).origin,
        browserContextId: context.id,
      });
      const g = new game_page(page, cdp);
      const buzzes = () => page.evaluate(() => window.buzzes);
      const keptOn = () => page.evaluate(() => Module.huroofPage.screenKeptOn());
      await page.goto(tapToSpell(site.url));
      await g.firstFrame();
      await g.waitFor("the level", async () => active(await g.object("back_button")));
      await g.waitFor("the screen kept on", keptOn);
      await sleep(400);
      const [first] = levels.tapWords();
      for (const t of first) await g.tap(t);
      await g.waitFor("a buzz for the word", async () => (await buzzes()).length === 1);
      await playTapToSpell(g);
      const felt = await buzzes();
      assert.equal(felt.length, levels.tapWords().length + 1, JSON.stringify(felt));
      assert.ok(felt.slice(0, -1).every((p) => p.length === 1 && p[0] <= 40), "a short tick a word");
      assert.ok(felt.at(-1).length > 1, "the win is felt apart from a word");
      // Back on the menu the screen may dim again; there the sound effects go off.
      await page.keyboard.press("Escape");
      await g.waitFor("the menu", async () => active(await g.object("play_button")), 20000);
      await g.waitFor("the screen let go", async () => !(await keptOn()));
      await sleep(400); // a new screen takes taps a moment after it shows
      await g.tap("settings_button");
      await g.tap("sound_toggle");
      await g.waitFor("the sound effects off", async () => (await g.prefs()).mk_soundon === 0);
      await g.waitFor("the save", () => page.evaluate(() => !Module.huroofStore.saving));
      await page.reload();
      await g.firstFrame();
      await playTapToSpell(g);
      assert.deepEqual(await buzzes(), [], "no buzz with the sound effects off");
    } finally {
      await browser.close();
      await site.remove();
    }
  });
});
