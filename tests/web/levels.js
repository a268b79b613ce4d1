// How each mode's first level is played, read from the game's own level tables and level files,
// as the desktop's end-to-end tests derive their scripts: which tiles a finger traces or taps.
"use strict";
const fs = require("fs");
const path = require("path");

const root = path.resolve(__dirname, "../..");

// The quoted fields of level 1's row in a mode's level table.
function firstRow(mode) {
  const file = path.join(root, "src/modes", mode, "level_table.cpp");
  const m = /\/\*\s*1 \*\/\s*\{(.*)\},?\s*$/m.exec(fs.readFileSync(file, "utf8"));
  if (!m) throw new Error(`${file}: no row for level 1`);
  return [...m[1].matchAll(/"([^"]*)"/g)].map((x) => x[1]);
}
const cells = (p) => p.split("-");
function firstLevel(mode) {
  const file = path.join(root, "assets/levels", `${mode}.json`);
  return JSON.parse(fs.readFileSync(file, "utf8")).levels.find((l) => l.level === 1);
}

// The first scene of each mode in the scene list (menu 0, then the modes in play order).
const firstScene = { path: 1, fill_in: 30, line_marking: 53, tap_to_spell: 81, ordered_word: 106, letter_placement: 126 };

// path-search: each word traced through its tiles in order.
const pathWords = () => firstRow("path").map(cells);

// fill-in: the word traced, then its blank tiles filled from the letter buttons, in reading order.
function fillIn() {
  const [wordCells, answer, bank] = firstRow("fill_in").map(cells);
  const blanks = new Set(firstLevel("fill_in").blank.map(String));
  const used = new Set();
  const buttons = [];
  wordCells.forEach((cell, i) => {
    if (!blanks.has(cell)) return;
    const at = bank.findIndex((letter, k) => letter === answer[i] && !used.has(k));
    used.add(at);
    buttons.push(`${at + 1}.`);
  });
  return { trace: wordCells, buttons };
}

// line-marking: a slide from each word's first tile to its last, along its line.
const lineWords = () => firstRow("line_marking").map(cells).map((c) => [c[0], c[c.length - 1]]);

// tap-to-spell: each word's tiles tapped in reading order.
const tapWords = () => firstRow("tap_to_spell").map(cells);

// letter-placement: for each letter of the answer, a tile that holds it, each tile once.
function placementTiles() {
  const level = firstLevel("letter_placement");
  const used = new Set();
  return [...level.answer].map((letter) => {
    const t = level.tiles.findIndex((l, k) => l === letter && !used.has(k));
    used.add(t);
    return `tile${t}`;
  });
}

// ordered-word: the level's words, whose letters come as a ring, shuffled, one word at a time.
const orderedWords = () => firstLevel("ordered_word").words.map((w) => w.word);

module.exports = { firstScene, pathWords, fillIn, lineWords, tapWords, placementTiles, orderedWords };
