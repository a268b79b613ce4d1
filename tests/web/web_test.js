// The web build in Debian's headless chromium at a phone's size (390 x 844, three device pixels a
// point, touch): the game is played through the browser's own touch and mouse input on the canvas;
// the page's dumps only watch. Run by `make web-test` on a build in build/web/.
"use strict";
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { after, before, describe, test } = require("node:test");

const { launch, game_page, phone, sleep } = require("./browser");
const levels = require("./levels");
const { serve } = require("../../scripts/web/serve");

const root = path.resolve(__dirname, "../..");
const site = path.join(root, "build/web");
const shots = path.join(root, "build/web-test/screenshots");

let server;
let url;
before(async () => {
  assert.ok(fs.existsSync(path.join(site, "index.html")), "no web build in build/web: run make web");
  fs.mkdirSync(shots, { recursive: true });
  ({ server, url } = await serve({ mounts: [["/", site]] }));
});
after(() => server && server.close());

// A screenshot, saved, and how much of it is drawn: the share of pixels that are not the colour
// of the page behind the canvas, and how many colours it has (the browser decodes it).
async function screenshot(g, name) {
  const file = path.join(shots, `${name}.png`);
  await g.page.screenshot({ path: file });
  const png = fs.readFileSync(file).toString("base64");
  return g.page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext("2d");
    ctx.drawImage(img, 0, 0);
    const px = ctx.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let drawn = 0;
    for (let i = 0; i < px.length; i += 4 * 7) {
      colours.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      if (Math.abs(px[i] - 12) + Math.abs(px[i + 1] - 9) + Math.abs(px[i + 2] - 18) > 24) drawn++;
    }
    return { file: data.length, width: c.width, height: c.height, colours: colours.size, drawn: drawn / (px.length / 28) };
  }, png);
}
function assertDrawn(shot, what) {
  assert.equal(shot.width, phone.width * phone.deviceScaleFactor, `${what}: at the screen's pixel density`);
  assert.ok(shot.drawn > 0.5, `${what}: only ${Math.round(shot.drawn * 100)}% of the screen is drawn`);
  assert.ok(shot.colours > 200, `${what}: only ${shot.colours} colours, not a drawn scene`);
}

const active = (o) => Boolean(o && o.active === "1");
// A path-search word is found once its cover in the word list has opened.
async function pathWordFound(g, k) {
  return !active(await g.anyObject(`text${k}`));
}
async function levelEnded(g) {
  return active(await g.object("end_panel"));
}
// A full-screen ad over the end of a level is closed the way a player closes it.
async function closeInterstitial(g) {
  const ad = await g.object("ad_interstitial");
  if (!active(ad)) return;
  await g.tap("ad_interstitial_close");
  await sleep(600); // the close takes the tap whole: the next one is the player's again after that

}
async function menuShown(g) {
  return active(await g.object("play_button"));
}
// Browser gestures that would have taken a drag: a scroll, a zoom, a cancelled touch.
async function watchGestures(g) {
  await g.page.evaluate(() => {
    window.stolen = [];
    for (const type of ["touchcancel", "pointercancel"])
      window.addEventListener(type, () => window.stolen.push(type), true);
    window.addEventListener("scroll", () => window.stolen.push("scroll"), true);
  });
}
async function gesturesTaken(g) {
  return g.page.evaluate(() => ({
    stolen: window.stolen,
    scrollY: window.scrollY,
    zoom: window.visualViewport ? window.visualViewport.scale : 1,
  }));
}

describe("the game in a phone's browser", () => {
  let browser;
  let g;
  before(async () => {
    // As on a phone: no sound before the player touches the page.
    ({ browser } = await launch({ extraArgs: ["--autoplay-policy=user-gesture-required"] }));
    g = await game_page.open(browser, url + "?ads=latency%3D0.2%2Cvideo%3D2");
  });
  after(() => browser && browser.close());

  test("the menu follows the splash, filling the screen at its pixel density", async () => {
    assert.equal(await menuShown(g), false, "the splash comes first");
    await g.waitFor("the menu", () => menuShown(g), 20000);
    const canvas = await g.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(canvas, [390 * 3, 844 * 3]);
    assertDrawn(await screenshot(g, "menu"), "the menu");
    // The store buttons lead nowhere yet (placeholder addresses): they are not shown.
    assert.equal(active(await g.object("rate_button")), false);
    assert.equal(active(await g.object("more_games_button")), false);
  });

  test("sound starts at the first touch", async () => {
    assert.equal(await g.page.evaluate(() => Module.SDL2.audioContext.state), "suspended");
    await g.page.evaluate(() => window.scrollTo(0, 0));
    const p = await g.toPage({ x: 540, y: 200 });
    await g.touch("touchStart", [p]);
    await g.touch("touchEnd", []);
    await g.waitFor("the sound to start", () => g.page.evaluate(() => Module.SDL2.audioContext.state === "running"));
  });

  test("a map button opens path-search level 1, and a slow drag finds a word", async () => {
    await watchGestures(g);
    await g.tap("level_1");
    await g.waitFor("path-search level 1", async () => active(await g.object("text1")));
    const words = levels.pathWords();
    assert.equal(await pathWordFound(g, 1), false);
    await g.dragThrough(words[0]);
    await g.waitFor("the first word's cover to open", () => pathWordFound(g, 1));
    const taken = await gesturesTaken(g);
    assert.deepEqual(taken, { stolen: [], scrollY: 0, zoom: 1 }, "no browser gesture took the drag");
    assertDrawn(await screenshot(g, "path"), "path-search level 1");
  });

  test("a second finger is ignored while the first is down", async () => {
    const words = levels.pathWords();
    const [first, ...rest] = await Promise.all(words[1].map(async (n) => g.toPage(await g.centreOf(n))));
    const stray = await g.toPage(await g.centreOf(words[2][0]));
    await g.touch("touchStart", [{ ...first, id: 1 }]);
    await sleep(30);
    await g.touch("touchMove", [{ ...rest[0], id: 1 }]);
    await sleep(30);
    // A second finger lands on another word's first tile, moves, and lifts.
    await g.touch("touchStart", [{ ...rest[0], id: 1 }, { ...stray, id: 2 }]);
    await sleep(30);
    await g.touch("touchMove", [{ ...rest[0], id: 1 }, { x: stray.x + 40, y: stray.y, id: 2 }]);
    await sleep(30);
    await g.touch("touchEnd", [{ x: stray.x + 40, y: stray.y, id: 2 }]);
    for (const p of rest.slice(1)) {
      await g.touch("touchMove", [{ ...p, id: 1 }]);
      await sleep(30);
    }
    await g.touch("touchEnd", []);
    await g.waitFor("the first finger's word", () => pathWordFound(g, 2));
    assert.equal(await pathWordFound(g, 3), false, "the second finger's word");
  });

  test("a finger that slides off the screen lets go there", async () => {
    const word = levels.pathWords()[2];
    const half = Math.ceil(word.length / 2);
    const centres = [];
    for (const n of word) centres.push(await g.centreOf(n));
    // Half the word, off the right edge, then back over the rest of it: nothing is found.
    await g.drag([...centres.slice(0, half), { x: 1200, y: centres[half - 1].y }, ...centres.slice(half)]);
    await sleep(300);
    assert.equal(await pathWordFound(g, 3), false, "a released trace went on when the finger came back");
    await g.drag(centres);
    await g.waitFor("the word traced again", () => pathWordFound(g, 3));
  });

  test("the level is finished by finger, and its progress saved", async () => {
    for (const word of levels.pathWords().slice(3)) await g.dragThrough(word);
    await g.waitFor("the end of the level", () => levelEnded(g));
    await g.waitFor("the progress", async () => (await g.prefs()).LevelsUnlocked === 1);
    await sleep(600); // the interstitial's load
    await closeInterstitial(g);
    assertDrawn(await screenshot(g, "path-end"), "the end of path-search level 1");
  });

  test("the back button and Escape go back one screen", async () => {
    await g.tap("next_button");
    await g.waitFor("level 2", async () => !active(await g.object("end_panel")) && active(await g.object("text1")));
    await g.page.goBack();
    await g.waitFor("the menu after the back button", () => menuShown(g));
    await g.tap("play_button");
    await g.waitFor("a level from play", async () => active(await g.object("back_button")));
    await g.page.keyboard.press("Escape");
    await g.waitFor("the menu after Escape", () => menuShown(g));
  });

  test("a rewarded video pays 10 coins, and a reload keeps the coins and the unlocks", async () => {
    const coins = (await g.prefs()).coins;
    await g.tap("watch_button");
    await g.waitForObject("ad_video");
    await g.waitFor("the end of the video", async () => {
      const c = await g.object("ad_video_countdown");
      return c && c.text !== "1" && c.text !== "2" && c.text !== "0";
    });
    await g.tap("ad_video_close");
    await g.waitFor("the reward", async () => (await g.prefs()).coins === coins + 10);
    const saved = await g.prefs();
    await g.waitFor("the save", () => g.page.evaluate(() => !Module.huroofStore.saving));
    await g.page.reload();
    await g.firstFrame();
    const reloaded = await g.prefs();
    assert.equal(reloaded.coins, saved.coins);
    assert.equal(reloaded.LevelsUnlocked, 1);
  });

  test("a hidden page falls silent", async () => {
    await g.touch("touchStart", [await g.toPage({ x: 540, y: 200 })]);
    await g.touch("touchEnd", []);
    await g.waitFor("sound", () => g.page.evaluate(() => Module.SDL2.audioContext.state === "running"));
    const other = await browser.newPage();
    await other.bringToFront();
    await g.waitFor("the page hidden", () => g.page.evaluate(() => document.hidden));
    await g.waitFor("silence", () => g.page.evaluate(() => Module.SDL2.audioContext.state === "suspended"));
    await g.page.bringToFront();
    await other.close();
  });
});
