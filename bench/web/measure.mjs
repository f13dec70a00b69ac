// Measures the browser page on a local server in headless Chromium at 375x812, ratio 1:
// the bytes and time before the first frame, what each download group weighs compressed, the
// .wasm, frames per second in the garden and the lessons, the frames the reader takes to
// open, the longest frame (its interval, and the game's own work in a frame) after a book's
// and a chapter's tap, when narration starts and while a chapter without clips is narrated,
// and the heap over the journey and over ten reader open/close cycles.
// Run: node bench/web/measure.mjs [build-web/page] (after `bash scripts/web.sh build` and
// `npm ci` in tests/web).
import fs from 'node:fs';
import path from 'node:path';
import { GamePage, launchBrowser, servePage } from '../../tests/web/page_driver.mjs';
import { journey, leaveScreen, openScreen, toMenu } from '../../tests/web/journey.mjs';
import { pick } from '../../tests/web/dump.mjs';

const folder = path.resolve(process.argv[2] || 'build-web/page');
const MB = (n) => (n / 1e6).toFixed(2) + ' MB';

// A file's bytes on the wire: its .gz twin when the server sends one.
function wireSize(rel) {
  const file = path.join(folder, rel);
  return fs.existsSync(file + '.gz') ? fs.statSync(file + '.gz').size : fs.statSync(file).size;
}

function groupWeights() {
  const list = JSON.parse(fs.readFileSync(path.join(folder, 'files.json')));
  const out = {};
  const add = (group, rel) => {
    out[group] = out[group] || { files: 0, raw: 0, wire: 0 };
    out[group].files += 1;
    out[group].raw += fs.statSync(path.join(folder, rel)).size;
    out[group].wire += wireSize(rel);
  };
  for (const rel of list.shell) if (rel !== './') add('shell (page, game code)', rel);
  for (const [name, files] of Object.entries(list.groups)) {
    for (const f of files) {
      add(name, f.path);
      // And by kind within the group.
      const kind = f.path.startsWith('espeak-ng-data/') ? 'voices' : f.path.split('/').slice(1, 3).join('/');
      add(`  ${name}: ${kind}`, f.path);
    }
  }
  return out;
}

// Frames per second of the game over `ms` milliseconds.
async function fps(game, ms) {
  return game.page.evaluate(async (ms) => {
    const f0 = Module.ccall('eg_frames', 'number', [], []);
    const t0 = performance.now();
    await new Promise((r) => setTimeout(r, ms));
    return ((Module.ccall('eg_frames', 'number', [], []) - f0) * 1000) / (performance.now() - t0);
  }, ms);
}

const heap = (game) => game.page.evaluate(() => Module.ccall('eg_heap_in_use', 'number', [], []));
const memory = (game) => game.page.evaluate(() => Module.HEAP8.length);

// Before the page starts: every animation frame's callback (the game's frame) is timed, so
// that a frame's own work shows apart from the interval the browser gives it.
const TIME_FRAME_WORK = () => {
  window.egWork = { longest: 0 };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    raf((t) => {
      const start = performance.now();
      try {
        callback(t);
      } finally {
        window.egWork.longest = Math.max(window.egWork.longest, performance.now() - start);
      }
    });
};

// Records every animation frame's interval from now; stop() returns the longest, the count
// and the longest frame's own work (`work`).
async function watchFrames(game) {
  await game.page.evaluate(() => {
    if (window.egWork) window.egWork.longest = 0;
    window.egWatch = { last: performance.now(), longest: 0, frames: 0, on: true };
    const tick = (t) => {
      const w = window.egWatch;
      if (!w.on) return;
      w.longest = Math.max(w.longest, t - w.last);
      w.last = t;
      w.frames += 1;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  return async () =>
    game.page.evaluate(() => {
      window.egWatch.on = false;
      return { ...window.egWatch, work: window.egWork ? window.egWork.longest : 0 };
    });
}

// Frames from now until the page's dump text has `needle`, checked every animation frame.
async function framesUntil(game, needle) {
  return game.page.evaluate(async (needle) => {
    const f0 = Module.ccall('eg_frames', 'number', [], []);
    for (let i = 0; i < 600; ++i) {
      await new Promise((r) => requestAnimationFrame(r));
      Module.ccall('eg_write_tree_dump', 'number', ['string'], ['/tmp/eg-bench.json']);
      if (FS.readFile('/tmp/eg-bench.json', { encoding: 'utf8' }).includes(needle)) break;
    }
    return Module.ccall('eg_frames', 'number', [], []) - f0;
  }, needle);
}

async function main() {
  const server = await servePage(folder);
  const browser = await launchBrowser();
  const report = [];
  const say = (line) => {
    report.push(line);
    console.log(line);
  };

  const wasm = fs.statSync(path.join(folder, 'element-garden.wasm')).size;
  say(`.wasm: ${MB(wasm)} (${MB(wireSize('element-garden.wasm'))} compressed)`);
  const weights = groupWeights();
  let needed = 0;
  for (const [group, w] of Object.entries(weights)) {
    say(`${group}: ${w.files} files, ${MB(w.raw)}, ${MB(w.wire)} compressed`);
    if (!group.startsWith(' ') && group !== 'on_demand') needed += w.wire;
  }
  say(`all but the verse clips: ${MB(needed)} compressed`);

  // First frame: a fresh visit without the worker, so that every byte comes over the network.
  const firsts = [];
  for (let i = 0; i < 3; ++i) {
    const ctx = await browser.newContext({ viewport: { width: 375, height: 812 }, hasTouch: true, isMobile: true, serviceWorkers: 'block' });
    const game = await GamePage.open(browser, server.url, { context: ctx });
    await game.page.waitForFunction(() => window.egPage && window.egPage.firstFrameAt !== null, null, { timeout: 30000 });
    const r = await game.page.evaluate(() => {
      const first = window.egPage.firstFrameAt;
      let bytes = 0;
      for (const e of performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))) {
        if (e.responseEnd <= first) bytes += e.transferSize;
      }
      return { first, bytes };
    });
    firsts.push(r);
    await game.close();
  }
  const best = firsts.map((f) => f.first).sort((a, b) => a - b);
  say(`first frame: ${MB(firsts[0].bytes)} downloaded before it; at ${best.map((t) => Math.round(t)).join(', ')} ms of three fresh visits`);

  const context = await browser.newContext({ viewport: { width: 375, height: 812 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true, serviceWorkers: 'allow' });
  await context.addInitScript(TIME_FRAME_WORK);
  const game = await GamePage.open(browser, server.url, { width: 375, height: 812, ratio: 1, context });
  await toMenu(game);
  await game.tap('name=fire_button');
  await game.settle('scene=Garden_World', 'has=Fire_Agent');
  await game.later(60, 'has=Fire_Agent');
  say(`garden: ${(await fps(game, 5000)).toFixed(1)} fps`);
  await game.tap('name=backpack_button');
  await game.settle('shown=MiniGame_Selection');
  await game.later(30, 'shown=MiniGame_Selection');
  for (const [name, button] of [['One_Two_Three', 'one_two_three_button'], ['ABC', 'abc_button']]) {
    await openScreen(game, button, name);
    say(`${name} lesson: ${(await fps(game, 5000)).toFixed(1)} fps`);
    await leaveScreen(game, name);
  }

  // The reader: frames from the tap until its books are there, then a chapter narrated.
  await game.page.waitForFunction(() => window.egPage.laterReady, null, { timeout: 30000 });
  await game.tap('name=scroll_button');
  say(`reader open: ${await framesUntil(game, '"ot_book_buttons"')} frames from the tap to its books page`);
  await game.settle('has=Bible', 'has=ot_book_buttons');
  await game.later(30, 'has=Bible');
  // A book's tap (its part of the file parsed, its chapter buttons made) and a chapter's (its
  // verses page built): the longest frame over the second after each, the button found first.
  const tapWatched = async (...sels) => {
    const r = pick(await game.settle(), ...sels);
    const stop = await watchFrames(game);
    await game.tapAt(r[0] + r[2] / 2, r[1] + r[3] / 2);
    await game.page.waitForTimeout(1000);
    return stop();
  };
  const book = await tapWatched('under=ot_book_buttons', 'type=Button');
  say(`Genesis tapped: longest frame ${book.longest.toFixed(1)} ms (its work ${book.work.toFixed(1)} ms) over the next second (${book.frames} frames)`);
  await game.later(30, 'has=Bible');
  const chapter = await tapWatched('under=chapters_page', 'type=Button');
  say(`Genesis 1 tapped: longest frame ${chapter.longest.toFixed(1)} ms (its work ${chapter.work.toFixed(1)} ms) over the next second (${chapter.frames} frames)`);
  await game.later(60, 'has=verses_column');
  // The button is found first: the tree dump that finds it takes a long frame of its own.
  const play = pick(await game.settle(), 'under=Bible', 'name=play_button');
  const stop = await watchFrames(game);
  await game.tapAt(play[0] + play[2] / 2, play[1] + play[3] / 2);
  await game.page.waitForTimeout(3000);
  const w = await stop();
  say(`narration start: longest frame ${w.longest.toFixed(1)} ms (its work ${w.work.toFixed(1)} ms) over the first 3 s (${w.frames} frames)`);
  // A chapter without packaged clips: its first verse is spoken ahead on the device, a sentence
  // at a time without threads.
  await game.tap('under=Bible', 'name=back_button');
  await game.later(30, 'has=Bible');
  const unvoiced = await tapWatched('under=chapters_page', 'type=Button', 'text=CHAPTER 2');
  say(`Genesis 2 (no clips) tapped: longest frame ${unvoiced.longest.toFixed(1)} ms (its work ${unvoiced.work.toFixed(1)} ms) over the next second (${unvoiced.frames} frames)`);
  // Its narration: every verse spoken on the device while the one before plays.
  await game.later(60, 'has=verses_column');
  const play2 = pick(await game.settle(), 'under=Bible', 'name=play_button');
  const stop2 = await watchFrames(game);
  await game.tapAt(play2[0] + play2[2] / 2, play2[1] + play2[3] / 2);
  await game.page.waitForTimeout(20000);
  const w2 = await stop2();
  say(`Genesis 2 (no clips) narrated: longest frame ${w2.longest.toFixed(1)} ms (its work ${w2.work.toFixed(1)} ms) over the first 20 s (${w2.frames} frames)`);
  await leaveScreen(game, 'Bible');

  const cycles = [];
  for (let i = 0; i < 10; ++i) {
    await openScreen(game, 'scroll_button', 'Bible');
    await leaveScreen(game, 'Bible');
    await game.later(30);
    cycles.push(await heap(game));
  }
  say(`heap in use over ten reader open/close cycles: ${cycles.map((b) => (b / 1e6).toFixed(1)).join(', ')} MB`);
  say(`wasm memory after them: ${MB(await memory(game))}`);
  await game.close();

  // The whole journey at ratio 3, then the heap.
  const trip = await GamePage.open(browser, server.url, { width: 375, height: 812, ratio: 3, shots: fs.mkdtempSync('/tmp/eg-bench-') });
  const watch = setInterval(async () => {
    try {
      trip.peak = Math.max(trip.peak || 0, await memory(trip));
    } catch {}
  }, 500);
  await journey(trip, 'Garden_World');
  clearInterval(watch);
  say(`journey: heap in use at its end ${MB(await heap(trip))}, wasm memory ${MB(await memory(trip))} (peak seen ${MB(trip.peak || 0)})`);
  await trip.close();

  await browser.close();
  server.stop();
}

main().catch((e) => {
  console.error('measure: ' + e.message);
  process.exit(1);
});
