// Drives the game's page in the system's Chromium: a phone-sized context with touch, the
// game's own tree dumps, touches through the DevTools protocol (taps and strokes, as a finger
// makes them), screenshots checked with ImageMagick, and every console or page error kept.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import * as dump from './dump.mjs';

export const CHROMIUM = process.env.EG_CHROMIUM || '/usr/bin/chromium';
const WAIT_MS = Number(process.env.EG_WEB_WAIT_MS || 30000);

// Serves the built page on a free port of 127.0.0.1; resolves to { url, stop }.
export function servePage(folder) {
  const here = path.dirname(new URL(import.meta.url).pathname);
  const server = spawn('python3', [path.join(here, '../../tools/web/serve_page.py'), folder, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ url: m[0], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the page server ended (' + code + ')')));
    process.on('exit', () => server.kill());
  });
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--autoplay-policy=no-user-gesture-required', '--enable-unsafe-swiftshader'],
  });
}

export class GamePage {
  // A new phone context: `width` x `height` layout pixels at `ratio` device pixels each.
  static async open(browser, url, { width = 375, height = 812, ratio = 1, context = null, shots = null } = {}) {
    const ctx =
      context ||
      (await browser.newContext({
        viewport: { width, height },
        deviceScaleFactor: ratio,
        hasTouch: true,
        isMobile: true,
        serviceWorkers: 'allow',
      }));
    const page = await ctx.newPage();
    const game = new GamePage(ctx, page, { width, height, ratio, shots });
    await game.load(url);
    return game;
  }

  constructor(context, page, { width, height, ratio, shots }) {
    this.context = context;
    this.page = page;
    this.width = width;
    this.height = height;
    this.ratio = ratio;
    this.shots = shots;
    this.errors = [];
    this.logs = [];
    page.on('console', (m) => {
      this.logs.push(m.type() + ': ' + m.text());
      if (m.type() === 'error') this.errors.push('console: ' + m.text());
    });
    page.on('pageerror', (e) => this.errors.push('page: ' + e.message));
  }

  async load(url) {
    await this.page.goto(url);
    this.cdp = await this.context.newCDPSession(this.page);
  }

  async reload() {
    await this.page.reload();
    this.cdp = await this.context.newCDPSession(this.page);
  }

  // The game's tree dump of its last frame, or null before the game runs.
  async dump() {
    return this.page.evaluate(() => {
      if (typeof Module === 'undefined' || !Module.calledRun || typeof FS === 'undefined') return null;
      if (!Module.ccall('eg_write_tree_dump', 'number', ['string'], ['/tmp/eg-dump.json'])) return null;
      return JSON.parse(FS.readFile('/tmp/eg-dump.json', { encoding: 'utf8' }));
    });
  }

  // Waits until every condition holds on a dump (see dump.holds); returns that dump.
  async settle(...conds) {
    const deadline = Date.now() + WAIT_MS;
    let last = null;
    for (;;) {
      const d = await this.dump();
      if (d) {
        last = d;
        if (conds.every((c) => dump.holds(d, c))) return d;
      }
      if (Date.now() > deadline) {
        const seen = last ? `frame ${last.frame}, scene ${last.current_scene}` : 'no dump';
        throw new Error(`gave up waiting for ${conds.join(' and ')} (${seen})`);
      }
      await this.page.waitForTimeout(100);
    }
  }

  // As settle, once `frames` more frames have run.
  async later(frames, ...conds) {
    const d = await this.settle();
    return this.settle(`frame>=${d.frame + frames}`, ...conds);
  }

  // Waits until `check` (given a dump) is true.
  async until(what, check) {
    const deadline = Date.now() + WAIT_MS;
    for (;;) {
      const d = await this.dump();
      if (d && check(d)) return d;
      if (Date.now() > deadline) throw new Error('gave up waiting: ' + what);
      await this.page.waitForTimeout(100);
    }
  }

  async touch(type, x, y) {
    const points = type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  // A tap with a finger at the centre of the first visible node every selector matches.
  async tap(...sels) {
    const d = await this.settle();
    const r = dump.pick(d, ...sels);
    if (!r) throw new Error('nothing to tap: ' + sels.join(' '));
    await this.tapAt(r[0] + r[2] / 2, r[1] + r[3] / 2);
  }

  async tapAt(x, y) {
    await this.touch('touchStart', x, y);
    await this.page.waitForTimeout(60);
    await this.touch('touchEnd', x, y);
  }

  // A finger stroke from (x, y) in `n` steps of (dx, dy), one every 16 ms.
  async stroke(x, y, dx, dy, n) {
    await this.touch('touchStart', x, y);
    for (let i = 0; i < n; ++i) {
      x += dx;
      y += dy;
      await this.page.waitForTimeout(16);
      await this.touch('touchMove', x, y);
    }
    await this.page.waitForTimeout(16);
    await this.touch('touchEnd', x, y);
  }

  async key(name) {
    await this.page.keyboard.press(name);
  }

  // A screenshot of the page, in device pixels, saved as NAME.png in the shots folder.
  async shot(name) {
    const file = path.join(this.shots, `${name}-r${this.ratio}.png`);
    await this.page.screenshot({ path: file });
    if (colourCount(file) <= 16) throw new Error(`the screenshot ${name} is almost blank`);
    return file;
  }

  // Checks that the node is whole on the screen and drawn (many colours in its rectangle).
  async drawnIn(file, what, ...sels) {
    const d = await this.settle();
    const r = dump.pick(d, ...sels);
    if (!r) throw new Error(`${what}: no such node on the screen`);
    const [x, y, w, h] = r;
    if (!(w >= 20 && h >= 20 && x >= -1 && y >= -1 && x + w <= this.width + 1 && y + h <= this.height + 1)) {
      throw new Error(`${what} is not whole on the screen (${r.join(' ')})`);
    }
    const s = this.ratio;
    const crop = `${Math.round(w * s)}x${Math.round(h * s)}+${Math.max(0, Math.round(x * s))}+${Math.max(0, Math.round(y * s))}`;
    const colours = Number(execFileSync('convert', [file, '-crop', crop, '+repage', '-format', '%k', 'info:']).toString());
    if (!(colours > 8)) throw new Error(`${what} is not drawn in ${path.basename(file)} (${colours} colours at ${crop})`);
  }

  async close() {
    await this.context.close();
  }
}

export function colourCount(file) {
  return Number(execFileSync('convert', [file, '-format', '%k', 'info:']).toString());
}

// The share of pixels (per cent) that differ between two screenshots.
export function changedShare(a, b) {
  return Number(
    execFileSync('convert', [a, b, '-compose', 'difference', '-composite', '-threshold', '2%', '-format', '%[fx:mean*100]', 'info:']).toString()
  );
}

export function mkShotsDir() {
  const dir = process.env.EG_WEB_SHOTS || fs.mkdtempSync('/tmp/eg-web-shots-');
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}
