// The web row of ./scripts/bench: the site in headless Chromium (SwiftShader's software WebGL)
// as a 390 x 844 phone.
//
// - First download: every file a first visit fetches, as served (uncompressed) and as a host
//   that gzips would send it (gzip -9 of each file).
// - First frame: from the navigation to the first presented frame, median of several fresh
//   visits (no cache, no service worker).
// - Frames: the work of each animation frame on the first screen for a few seconds of real
//   time (the game's frame function, drawing included; the browser rasterises after it).
// - A round by touches: round 1 of the full-game script, every tap a touch, with the frames
//   stepped as the check steps them, to its score screen.
//
//   node bench.mjs --site build/web/site --script tests/scripts/full-game.tells
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { firstFrame, openGame } from './game-page.mjs';
import { serve } from './serve.js';

const VISITS = 5;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                hasTouch: true };

function args() {
  const out = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
  return out;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(p * sorted.length) - 1)];
}
const mb = (bytes) => (bytes / 1e6).toFixed(2);

const o = args();
const site = resolve(o.site);
const { server, url } = await serve(site);
const browser = await chromium.launch({
  executablePath: process.env.TELLS_CHROMIUM || '/usr/bin/chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
try {
  const firstFrames = [];
  let files = [];
  for (let visit = 0; visit < VISITS; visit++) {
    const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
    const page = await context.newPage();
    const fetched = [];
    page.on('requestfinished', (request) => fetched.push(new URL(request.url()).pathname));
    await page.goto(url);
    firstFrames.push(await firstFrame(page));
    files = fetched;
    await context.close();
  }
  let raw = 0;
  let gzip = 0;
  for (const path of new Set(files)) {
    const bytes = readFileSync(join(site, path === '/' ? 'index.html' : path));
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }

  // Real-time frames on the first screen: every animation-frame callback timed.
  const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
  await context.addInitScript(() => {
    const own = window.requestAnimationFrame.bind(window);
    window.tellsFrameMs = [];
    window.requestAnimationFrame = (callback) => own((time) => {
      const start = performance.now();
      callback(time);
      window.tellsFrameMs.push(performance.now() - start);
    });
  });
  const page = await context.newPage();
  await page.goto(url);
  await firstFrame(page);
  await page.waitForTimeout(4000);
  const frameMs = (await page.evaluate(() => window.tellsFrameMs)).slice(5);
  await context.close();

  // Round 1 by touches.
  const roundContext = await browser.newContext(PHONE);
  const problems = [];
  const game = await openGame(roundContext, `${url}?dev&hold&seed=7&lang=EN_US`, '/tmp', problems);
  await game.call('tells_web_drive_hold', 'number', ['number'], [1]);
  const start = Date.now();
  await game.play(resolve(o.script), 'screenshot score-1.png');
  await game.command('expect-screen ScoreScreen');
  const roundSeconds = (Date.now() - start) / 1000;
  await roundContext.close();

  console.log(`web (Chromium ${browser.version()}, SwiftShader, 390x844 @3x): first download ` +
              `${files.length} files, ${mb(raw)} MB raw, ${mb(gzip)} MB gzipped; first frame ` +
              `p50 ${median(firstFrames).toFixed(0)} ms (of ${VISITS} visits, ` +
              `${firstFrames.map((t) => t.toFixed(0)).join(', ')}); frames on the first screen ` +
              `p50 ${median(frameMs).toFixed(2)} ms, p99 ${percentile(frameMs, 0.99).toFixed(2)} ` +
              `ms (${frameMs.length} frames); round 1 of 4 players by touches to the score ` +
              `screen in ${roundSeconds.toFixed(1)} s${problems.length ? '; ' + problems : ''}`);
} finally {
  await browser.close();
  server.close();
}
