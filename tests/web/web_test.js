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

// A screenshot, saved, and how much of it is drawn: the share of pixels that are not the color
// of the page behind the canvas, and how many colors it has (the browser decodes it).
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
    const colors = new Set();
    let drawn = 0;
    for (let i = 0; i < px.length; i += 4 * 7) {
      colors.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      if (Math.abs(px[i] - 12) + Math.abs(px[i + 1] - 9) + Math.abs(px[i + 2] - 18) > 24) drawn++;
    }
    return { file: data.length, width: c.width, height: c.height, colors: colors.size, drawn: drawn / (px.length / 28) };
  }, png);
}
function assertDrawn(shot, what) {
  assert.equal(shot.width, phone.width * phone.deviceScaleFactor, `${what}: at the screen's pixel density`);
  assert.ok(shot.drawn > 0.5, `${what}: only ${Math.round(shot.drawn * 100)}% of the screen is drawn`);
  assert.ok(shot.colors > 200, `${what}: only ${shot.colors} colors, not a drawn scene`);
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
// It comes a pause after the win, once the end panel has played.
async function closeInterstitial(g) {
  await g.waitFor("the interstitial", async () => active(await g.object("ad_interstitial")), 5000);
  await g.tap("ad_interstitial_close");
  await sleep(600); // the close takes the tap whole: the next one is the player's again after that

}
// A new screen ignores taps and the back button for its first 0.35 s (the second half of a double
// tap meant for the screen before): the player's next touch comes after that.
const newScreen = () => sleep(400);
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
    // Every face the game draws with came with the page.
    assert.deepEqual(g.console.filter((l) => /font/.test(l)), []);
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
    await g.waitFor("the menu's music heard", async () => (await g.page.evaluate(() => window.soundLevel())) > 0.01);
  });

  test("a map button opens path-search level 1, and a slow drag finds a word", async () => {
    await watchGestures(g);
    await g.tap("level_1");
    await g.waitFor("path-search level 1", async () => active(await g.object("text1")));
    await newScreen();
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
    await closeInterstitial(g);
    assertDrawn(await screenshot(g, "path-end"), "the end of path-search level 1");
  });

  test("the back button and Escape go back one screen", async () => {
    await g.tap("next_button");
    await g.waitFor("level 2", async () => !active(await g.object("end_panel")) && active(await g.object("text1")));
    await newScreen();
    await g.page.goBack();
    await g.waitFor("the menu after the back button", () => menuShown(g));
    await newScreen();
    await g.tap("play_button");
    await g.waitFor("a level from play", async () => active(await g.object("back_button")));
    await newScreen();
    await g.page.keyboard.press("Escape");
    await g.waitFor("the menu after Escape", () => menuShown(g));
    await newScreen();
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

  test("the music switch and the volume are heard as they are set", async () => {
    const level = () => g.page.evaluate(() => window.soundLevel());
    await g.waitFor("the menu's music", async () => (await level()) > 0.01);
    await g.tap("music_button");
    await g.waitFor("silence with the music off", async () => (await level()) < 0.001);
    await g.tap("music_button");
    await g.waitFor("the music back on", async () => (await level()) > 0.01);
    const loud = await level();
    // The volume slider (full at its left end, as it fills from the right) down to a fifth.
    await g.tap("settings_button");
    const slider = await g.waitForObject("volume_slider");
    const [x, y, w] = slider.rect.split(",").map(Number);
    await g.drag([{ x: x - w / 2 + 4, y }, { x: x + 0.3 * w, y }]);
    await g.waitFor("the volume down", async () => Number((await g.object("volume_slider")).value) < 0.3);
    await g.waitFor("quieter music", async () => {
      const now = await level();
      return now > 0 && now < loud * 0.5;
    });
    await g.page.keyboard.press("Escape");
    await sleep(600);
  });
});

// Each mode's first level, opened from the address as `--scene` opens it on the desktop, and
// played by finger. No ads, as in the desktop's end-to-end tests: an interstitial at the end would
// take the taps meant for the board.
describe("the first level of every other mode, by finger", () => {
  let browser;
  before(async () => {
    ({ browser } = await launch());
  });
  after(() => browser && browser.close());

  async function play(mode, moves) {
    // A context of its own: a fresh player, whose progress no other test sees.
    const context = await browser.createBrowserContext();
    const g = await game_page.open(context, `${url}?scene=${levels.firstScene[mode]}&ads=fill%3D0`);
    try {
      await g.waitFor(`${mode} level 1`, async () => active(await g.object("back_button")));
      await moves(g);
      await g.waitFor(`the end of ${mode} level 1`, () => levelEnded(g), 20000);
      assert.equal((await g.prefs()).LevelsUnlocked, 1);
    } finally {
      await context.close();
    }
  }
  // The level mid-play, as a player sees it.
  async function shot(g, mode) {
    await sleep(400);
    assertDrawn(await screenshot(g, mode), `${mode} level 1`);
  }

  // Each mode's moves, in order; the screenshot follows the first.
  const levelOnes = [
    ["fill-in: the word traced, its blanks filled from the letter buttons", "fill_in", () => {
      const { trace, buttons } = levels.fillIn();
      return [(g) => g.dragThrough(trace), ...buttons.map((b) => (g) => g.tap(b))];
    }],
    ["line-marking: a slide along each word's line", "line_marking",
     () => levels.lineWords().map((w) => (g) => g.dragThrough(w))],
    ["tap-to-spell: each word's letters tapped in reading order", "tap_to_spell",
     () => levels.tapWords().flat().map((t) => (g) => g.tap(t))],
    ["letter-placement: the answer's tiles tapped into the slots", "letter_placement",
     () => levels.placementTiles().map((t) => (g) => g.tap(t))],
  ];
  for (const [name, mode, moves] of levelOnes) {
    test(name, async () => {
      await play(mode, async (g) => {
        const [first, ...rest] = moves();
        await first(g);
        await shot(g, mode);
        for (const move of rest) await move(g);
      });
    });
  }

  test("ordered-word: each ring traced in its word's order, read off the shuffled tiles", async () => {
    await play("ordered_word", async (g) => {
      const words = levels.orderedWords();
      for (let n = 0; n < words.length; n++) {
        // The ring that is up: its block, and the letter tiles around it.
        const ring = await g.waitFor("a ring of tiles", async () => {
          const block = (await g.objects("block")).find((o) => /^block\d+$/.test(o.object));
          if (!block) return null;
          const [bx, by] = block.rect.split(",").map(Number);
          const tiles = [];
          for (const slot of ["1", "2", "3", "4", "5"]) {
            for (const t of await g.objects(slot)) {
              const [x, y] = t.rect.split(",").map(Number);
              if (t.object === slot && Math.hypot(x - bx, y - by) < 300) tiles.push({ letter: t.text, x, y });
            }
          }
          return tiles.length ? tiles : null;
        });
        const letters = ring.map((t) => t.letter).sort().join("");
        const word = words.find((w) => [...w].sort().join("") === letters);
        assert.ok(word, `the ring's letters ${letters} spell none of the level's words`);
        const left = [...ring];
        const path = [...word].map((letter) => left.splice(left.findIndex((t) => t.letter === letter), 1)[0]);
        if (n === 0) await shot(g, "ordered_word");
        await g.drag(path);
        await sleep(3300); // the tiles fly to the board; the next ring comes three seconds on
      }
    });
  });
});

// Tap-to-spell's first level, the quickest to play: every tile tapped in turn.
async function solveTapToSpell(g) {
  for (const w of levels.tapWords()) for (const t of w) await g.tap(t);
  await g.waitFor("the end of the level", () => levelEnded(g), 20000);
}
const tapToSpell = () => `${url}?scene=${levels.firstScene.tap_to_spell}&ads=fill%3D0`;
async function levelOpen(g) {
  await g.waitFor("the level", async () => active(await g.object("back_button")));
}
// Saves of the progress that have completed, and whether one is under way.
const saves = (g) => g.page.evaluate(() => Module.huroofStore.saves);
async function settled(g) {
  await g.waitFor("the save to finish", () => g.page.evaluate(() => !Module.huroofStore.saving));
}
async function buyHint(g) {
  const coins = (await g.prefs()).coins;
  await g.tap("help_button");
  await g.waitFor("the hint's price", async () => (await g.prefs()).coins === coins - 10);
}
// A player with 40 coins kept: tap-to-spell open, one hint bought and saved.
async function hintBought(browser) {
  const g = await game_page.open(browser, tapToSpell());
  await levelOpen(g);
  await buyHint(g);
  await settled(g);
  return g;
}

describe("progress kept in the browser's storage", () => {
  test("a killed browser keeps a level's unlock, and a closed tab what was spent", async () => {
    let { browser, profile } = await launch();
    try {
      let g = await game_page.open(browser, tapToSpell());
      await levelOpen(g);
      const before = await saves(g);
      await solveTapToSpell(g);
      // The unlock is written with the level's end, and kept with the frame that wrote it.
      await g.waitFor("the unlock kept", async () => (await saves(g)) > before);
      browser.process().kill("SIGKILL");
      await new Promise((ok) => browser.process().once("exit", ok));
      ({ browser } = await launch({ profile }));
      g = await game_page.open(browser, tapToSpell());
      assert.equal((await g.prefs()).LevelsUnlocked, 1, "the unlock, after the browser was killed");
      await levelOpen(g);
      await buyHint(g);
      await g.page.close();
      g = await game_page.open(browser, tapToSpell());
      const prefs = await g.prefs();
      assert.deepEqual([prefs.coins, prefs.LevelsUnlocked], [40, 1], "after the tab was closed");
    } finally {
      await browser.close().catch(() => {});
    }
  });

  test("a second tab waits, saying so, and starts on the progress the first one kept", async () => {
    const { browser } = await launch();
    try {
      const first = await hintBought(browser);
      const second = await browser.newPage();
      await second.setViewport(phone);
      await second.goto(tapToSpell());
      await second.waitForFunction(() => /another tab/.test(document.getElementById("notices").textContent));
      await sleep(1500);
      assert.equal(await second.evaluate(() => window.perf.firstFrame), null, "no game while the first tab plays");
      await first.page.close();
      const g = new game_page(second, await second.createCDPSession());
      await g.firstFrame();
      assert.equal((await g.prefs()).coins, 40, "the first tab's progress");
      assert.equal(await second.$eval("#notices", (n) => n.textContent), "");
      // It saves now.
      await levelOpen(g);
      const before = await saves(g);
      await buyHint(g);
      await g.waitFor("the second tab's save", async () => (await saves(g)) > before);
    } finally {
      await browser.close();
    }
  });

  test("a full quota leaves the saved progress as it was, and says so once", async () => {
    let { browser, profile } = await launch();
    try {
      let g = await hintBought(browser);
      await browser.close();
      // The browser holds a site to its quota from when it first opens the site's storage: the
      // quota is set on a page of the site before the game's.
      ({ browser } = await launch({ profile }));
      const site = await browser.newPage();
      await site.goto(url + "no-game-here");
      const origin = new URL(url).origin;
      const cdp = await site.createCDPSession();
      await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 });
      g = await game_page.open(browser, tapToSpell());
      await levelOpen(g);
      assert.equal((await g.prefs()).coins, 40, "what was saved is read");
      // Two saves that cannot be made: a hint bought, the music switched off.
      await buyHint(g);
      await settled(g);
      await g.tap("music_button");
      await g.waitFor("the music off", async () => (await g.prefs()).music_play === 0);
      await settled(g);
      const failures = g.console.filter((l) => /progress cannot be saved/.test(l));
      assert.equal(failures.length, 1, `said once: ${failures.join(" | ")}`);
      assert.equal(await g.page.evaluate(() => Module.huroofStore.failures), 2, "each save tried");
      assert.match(await g.page.$eval("#notices", (n) => n.textContent), /cannot be saved/);
      await g.page.reload();
      await g.firstFrame();
      const kept = await g.prefs();
      assert.deepEqual([kept.coins, kept.music_play], [40, 1], "the last good save");
      // Room again: saving goes on.
      await browser.close();
      ({ browser } = await launch({ profile }));
      g = await game_page.open(browser, tapToSpell());
      await levelOpen(g);
      await buyHint(g);
      await settled(g);
      assert.equal(await g.page.$eval("#notices", (n) => n.textContent), "");
      await g.page.reload();
      await g.firstFrame();
      assert.equal((await g.prefs()).coins, 30);
    } finally {
      await browser.close();
    }
  });

  test("a damaged store is set aside and its progress salvaged from its last good copy", async () => {
    const { browser } = await launch();
    try {
      const g = await hintBought(browser);
      await g.page.close();
      // Another page of the site tramples the saved file's first page.
      const other = await browser.newPage();
      await other.goto(url + "no-game-here");
      await other.evaluate(
        () =>
          new Promise((ok, fail) => {
            const open = indexedDB.open("huroof", 1);
            open.onsuccess = () => {
              const tx = open.result.transaction("files", "readwrite");
              const files = tx.objectStore("files");
              const get = files.get("prefs.sqlite3");
              get.onsuccess = () => {
                const bytes = get.result.slice();
                for (let i = 0; i < 100; i++) bytes[i] = 0xee;
                files.put(bytes, "prefs.sqlite3");
              };
              tx.oncomplete = ok;
              tx.onerror = () => fail(tx.error);
            };
          })
      );
      await other.close();
      const again = await game_page.open(browser, tapToSpell());
      await levelOpen(again);
      assert.ok(again.console.some((l) => /was damaged/.test(l)), again.console.join("\n"));
      assert.equal((await again.prefs()).coins, 40, "the coins salvaged");
      await settled(again);
      const names = await again.page.evaluate(() => Object.keys(Module.huroofStore.saved));
      assert.ok(names.some((n) => n.startsWith("prefs.sqlite3.damaged-")), `kept aside: ${names}`);
    } finally {
      await browser.close();
    }
  });
});

describe("a desktop browser and a turning phone", () => {
  let browser;
  before(async () => {
    ({ browser } = await launch());
  });
  after(() => browser && browser.close());

  test("the mouse plays as a finger does, the picture centred in a wide window", async () => {
    const context = await browser.createBrowserContext();
    try {
      const g = await game_page.open(context, tapToSpell(), { width: 1280, height: 800, deviceScaleFactor: 1 });
      await levelOpen(g);
      const left = await g.toPage({ x: 0, y: 0 });
      const right = await g.toPage({ x: 1080, y: 1920 });
      assert.ok(Math.abs(left.x - (1280 - right.x)) < 1 && left.y === 0, "centred, bars on both sides");
      for (const w of levels.tapWords()) for (const t of w) await g.click(t);
      await g.waitFor("the end of the level", () => levelEnded(g), 20000);
    } finally {
      await context.close();
    }
  });

  test("turning the phone and back keeps the picture sharp and the taps on their tiles", async () => {
    const context = await browser.createBrowserContext();
    try {
      const g = await game_page.open(context, tapToSpell());
      await levelOpen(g);
      const words = levels.tapWords();
      for (const t of words[0]) await g.tap(t);
      await g.page.setViewport({ ...phone, width: 844, height: 390, isLandscape: true });
      await g.waitFor("the canvas turned", () =>
        g.page.evaluate(() => Module.canvas.width === 844 * 3 && Module.canvas.height === 390 * 3)
      );
      for (const t of words[1]) await g.tap(t);
      await g.page.setViewport(phone);
      await g.waitFor("the canvas back", () =>
        g.page.evaluate(() => Module.canvas.width === 390 * 3 && Module.canvas.height === 844 * 3)
      );
      for (const w of words.slice(2)) for (const t of w) await g.tap(t);
      await g.waitFor("the end of the level", () => levelEnded(g), 20000);
    } finally {
      await context.close();
    }
  });
});
