// The browser page's tests: the built page (build-web/page, or the folder given) served on
// 127.0.0.1 and played in the system's Chromium on phone viewports with touch, at device pixel
// ratios 1 and 3. Every step waits on the game's own tree dumps and checks a screenshot.
// Prints one line per test and a closing "N passed, N failed" line; exits 1 when any failed.
import path from 'node:path';
import { GamePage, launchBrowser, mkShotsDir, servePage } from './page_driver.mjs';
import { journey, narrateFirstChapter, playDaRodeToEnd, toBackpack, toDaRode, toMenu } from './journey.mjs';
import * as dump from './dump.mjs';

const folder = path.resolve(process.argv[2] || 'build-web/page');
const only = process.env.EG_WEB_ONLY || '';
const shots = mkShotsDir();
const W = 375;
const H = 812;

const tests = [];
function test(name, fn) {
  tests.push({ name, fn });
}

let server;
let browser;
let worldRoot = 'Garden_World';

for (const ratio of [1, 3]) {
  test(`boot to the main menu at ratio ${ratio}`, async () => {
    const game = await GamePage.open(browser, server.url, { width: W, height: H, ratio, shots });
    try {
      await toMenu(game);
      const menu = await game.shot('menu');
      for (const b of ['fire_button', 'water_button', 'earth_button', 'air_button']) {
        await game.drawnIn(menu, 'the menu button ' + b, 'name=' + b);
      }
      const first = await game.page.evaluate(() => window.egPage.firstFrameAt - window.egPage.started);
      if (!(first > 0 && first < 10000)) throw new Error('no first frame (' + first + ')');
      if (game.errors.length) throw new Error(game.errors.join('; '));
      return `first frame after ${Math.round(first)} ms`;
    } finally {
      await game.close();
    }
  });
}

for (const ratio of [3, 1]) {
  test(`the whole journey with touch at ratio ${ratio}`, async () => {
    const game = await GamePage.open(browser, server.url, { width: W, height: H, ratio, shots });
    try {
      const seen = await journey(game, worldRoot);
      if (game.errors.length) throw new Error(game.errors.join('; '));
      return seen;
    } catch (e) {
      throw new Error(e.message + '\n  the page said last:\n    ' + game.logs.slice(-12).join('\n    '));
    } finally {
      await game.close();
    }
  });
}

const rows = (d) => ((dump.find(d, 'data_rows_v_box_container') || {}).children || []).length;

test('a DA Rode score is kept across a reload', async () => {
  const game = await GamePage.open(browser, server.url, { width: W, height: H, ratio: 1, shots });
  try {
    const before = rows(await toDaRode(game, worldRoot));
    await game.tap('under=DA_Rode', 'name=play_button');
    await game.settle('has=DA_Rode', 'gone=play_button');
    await playDaRodeToEnd(game);
    const saved = rows(await game.later(10, 'shown=play_button'));
    if (saved <= before) throw new Error(`the ended game added no row to the scores (${before} before, ${saved} after)`);
    // The page goes away at once, as a closed tab does: the save was copied when it was made.
    await game.reload();
    const again = rows(await toDaRode(game, worldRoot));
    await game.shot('DA_Rode_after_reload');
    if (again !== saved) throw new Error(`after a reload the scores show ${again} rows, not ${saved}`);
    if (game.errors.length) throw new Error(game.errors.join('; '));
    return `${saved} score rows before and after the reload`;
  } finally {
    await game.close();
  }
});

test('the reader waits for its scripture with a picture, then shows the books', async () => {
  const ctx = await browser.newContext({ viewport: { width: W, height: H }, hasTouch: true, isMobile: true, serviceWorkers: 'block' });
  let release;
  const arrived = new Promise((r) => (release = r));
  await ctx.route('**/Bible.json', async (route) => {
    await arrived;
    await route.continue();
  });
  const game = await GamePage.open(browser, server.url, { context: ctx, shots });
  try {
    await toBackpack(game, worldRoot, 'air');
    await game.tap('name=scroll_button');
    await game.settle('has=Bible', 'shown=scripture_waiting');
    const waiting = await game.shot('Bible_waiting');
    await game.drawnIn(waiting, "the reader's waiting picture", 'under=Bible', 'name=scripture_waiting');
    const d = await game.settle();
    if (dump.select(d, ['under=ot_book_buttons', 'type=Button'], false).length) throw new Error('books shown before the scripture came');
    release();
    await game.until('the books come once the scripture is there', (n) =>
      dump.find(n, 'scripture_waiting') === null && dump.select(n, ['under=ot_book_buttons', 'type=Button'], true).length > 0);
    await game.later(20, 'has=Bible');
    const books = await game.shot('Bible_books_after_waiting');
    await game.drawnIn(books, "the reader's first book", 'under=ot_book_buttons', 'type=Button');
    if (game.errors.length) throw new Error(game.errors.join('; '));
  } finally {
    release();
    await game.close();
  }
});

test('the alphabet lesson opened before its songs waits with a breathing play button, then sings', async () => {
  const ctx = await browser.newContext({ viewport: { width: W, height: H }, hasTouch: true, isMobile: true, serviceWorkers: 'block' });
  let release;
  const arrived = new Promise((r) => (release = r));
  await ctx.route('**/ABC/*.wav*', async (route) => {
    await arrived;
    await route.continue();
  });
  const game = await GamePage.open(browser, server.url, { context: ctx, shots });
  try {
    await toBackpack(game, worldRoot, 'fire');
    await game.tap('name=abc_button');
    await game.settle('has=ABC', 'shown=play_button');
    await game.tap('under=ABC', 'name=play_button');
    const scale = (d) => JSON.stringify(((dump.find(d, 'play_button') || {}).properties || {}).scale);
    const first = scale(await game.later(5, 'has=ABC'));
    const second = scale(await game.later(20, 'has=ABC'));
    if (first === second) throw new Error(`the play button does not breathe while the songs download (scale ${first})`);
    const players = (d) => dump.select(d, ['under=ABC', 'type=AudioStreamPlayer'], false).length;
    if (players(await game.settle())) throw new Error('a narration player before the song came');
    release();
    await game.until('the song plays once it is there', (d) => players(d) > 0);
    if (game.errors.length) throw new Error(game.errors.join('; '));
  } finally {
    release();
    await game.close();
  }
});

test('once visited, the game starts and narrates offline through its worker', async () => {
  const game = await GamePage.open(browser, server.url, { width: W, height: H, ratio: 1, shots });
  try {
    await toMenu(game);
    await game.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 300 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 100));
    });
    await game.context.setOffline(true);
    await game.reload();
    await toBackpack(game, worldRoot, 'earth');
    const shot = await game.shot('offline_world');
    await game.drawnIn(shot, 'the backpack, offline', 'name=backpack_button');
    // The chapter's clips were never downloaded: its verses are spoken on the device.
    const heard = await narrateFirstChapter(game);
    const failed = await game.page.evaluate(() => window.egPage.failed);
    if (failed.some((f) => !f.includes('/Bible_Audio/'))) throw new Error('files missing offline: ' + failed.join(' '));
    if (game.errors.length) throw new Error(game.errors.join('; '));
    return heard;
  } finally {
    await game.close();
  }
});

async function main() {
  server = await servePage(folder);
  browser = await launchBrowser();
  let passed = 0;
  let failed = 0;
  for (const t of tests) {
    if (only && !t.name.includes(only)) continue;
    const t0 = Date.now();
    try {
      const note = await t.fn();
      ++passed;
      console.log(`PASS ${t.name} (${((Date.now() - t0) / 1000).toFixed(1)} s)${note ? ': ' + note : ''}`);
    } catch (e) {
      ++failed;
      console.log(`FAIL ${t.name}: ${e.message}`);
    }
  }
  await browser.close();
  server.stop();
  console.log(`screenshots in ${shots}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.log('FAIL the harness: ' + e.message);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
