// The browser check of the web build: Debian's Chromium, headless, as a 390 x 844 phone with
// touch, plays the full-game driver script (three rounds, to the game-over screen) in each
// language asked for, through the page's real paths: every tap is a touch on the canvas, every
// name is typed into the hidden field behind the on-screen keyboard (an accented one through an
// IME composition). The game's frames are held and stepped 1/60 s at a time, so the browser
// plays exactly the frames the desktop plays for the same script and seed, and each picture
// the script takes is compared with the desktop build's picture of the same state.
//
// Then, in the last language: a reload finds the names again (the browser's storage), and a
// reload with the network off still starts the game (the service worker). Page errors, console
// errors and the game's own error lines fail the check.
//
//   node check.mjs --site build/web/site --desktop build/debug/tells \
//        --script tests/scripts/full-game.tells --out build/web/check --langs EN_US,FR
//
// Pictures: OUT/<LANG>/web/*.png and OUT/<LANG>/desktop/*.png (each also shrunk to 390 x 844
// as *-small.png), and OUT/report.json with every comparison and the timings.
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { CheckFailure, fail, firstFrame, openGame } from './game-page.mjs';
import { serve } from './serve.js';

const WIDTH = 390;
const HEIGHT = 844;
const RATIO = 3;
const SEED = '7';
// Both pictures are taken at the phone's drawable size (1170 x 2532) and compared shrunk to
// its size in points, block by block (the mean colour of each 10 x 10 block): a
// block differs when a channel is off by more than BLOCK_TOLERANCE of 255; a picture passes
// when fewer than PICTURE_TOLERANCE of its blocks differ. Text moved by a few pixels, a
// missing label or another layout fails; the renderers' antialiasing does not.
const BLOCK = 10;
const BLOCK_TOLERANCE = 0.08;
const PICTURE_TOLERANCE = 0.005;

function options() {
  const out = { langs: 'EN_US,FR' };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const name of ['site', 'desktop', 'script', 'out']) {
    if (!out[name]) throw new Error(`check.mjs: --${name} is missing`);
  }
  return out;
}

// --- the desktop's pictures --------------------------------------------------------------------
function desktopRun(binary, script, lang, folder) {
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(join(folder, 'data'), { recursive: true });
  // The phone's drawable size, so that text is laid out at the same pixel sizes.
  const run = spawnSync(binary, ['--headless', '--window', `${WIDTH * RATIO}x${HEIGHT * RATIO}`,
                                 '--seed', SEED,
                                 '--lang', lang, '--data-dir', join(folder, 'data'),
                                 '--script', script],
                        { cwd: folder, encoding: 'utf8',
                          env: { ...process.env, SDL_VIDEODRIVER: 'offscreen',
                                 SDL_AUDIODRIVER: 'dummy' } });
  writeFileSync(join(folder, 'log.txt'), (run.stdout || '') + (run.stderr || ''));
  if (run.status !== 0) fail(`the desktop build failed the script in ${lang}: ${run.stderr}`);
}

// --- pictures -----------------------------------------------------------------------------------
function readPng(file) {
  return PNG.sync.read(readFileSync(file));
}

/// `image` shrunk by a whole `factor` (the mean of each factor x factor square).
function shrink(image, factor) {
  const w = Math.floor(image.width / factor);
  const h = Math.floor(image.height / factor);
  const out = new PNG({ width: w, height: h });
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const sum = [0, 0, 0];
      for (let dy = 0; dy < factor; dy++) {
        for (let dx = 0; dx < factor; dx++) {
          const i = ((y * factor + dy) * image.width + x * factor + dx) * 4;
          for (let c = 0; c < 3; c++) sum[c] += image.data[i + c];
        }
      }
      const o = (y * w + x) * 4;
      for (let c = 0; c < 3; c++) out.data[o + c] = Math.round(sum[c] / (factor * factor));
      out.data[o + 3] = 255;
    }
  }
  return out;
}

function blockMeans(image) {
  const bw = Math.ceil(image.width / BLOCK);
  const bh = Math.ceil(image.height / BLOCK);
  const means = [];
  for (let by = 0; by < bh; by++) {
    for (let bx = 0; bx < bw; bx++) {
      const sum = [0, 0, 0];
      let n = 0;
      for (let y = by * BLOCK; y < Math.min(image.height, (by + 1) * BLOCK); y++) {
        for (let x = bx * BLOCK; x < Math.min(image.width, (bx + 1) * BLOCK); x++) {
          const i = (y * image.width + x) * 4;
          for (let c = 0; c < 3; c++) sum[c] += image.data[i + c];
          n++;
        }
      }
      means.push(sum.map((s) => s / n / 255));
    }
  }
  return means;
}

/// The share of blocks that differ, and the largest difference of a block.
function compare(web, desktop) {
  if (web.width !== desktop.width || web.height !== desktop.height) {
    return { differing: 1, largest: 1, note: `sizes ${web.width}x${web.height} and ` +
             `${desktop.width}x${desktop.height}` };
  }
  const a = blockMeans(web);
  const b = blockMeans(desktop);
  let differing = 0;
  let largest = 0;
  for (let i = 0; i < a.length; i++) {
    const d = Math.max(...[0, 1, 2].map((c) => Math.abs(a[i][c] - b[i][c])));
    largest = Math.max(largest, d);
    if (d > BLOCK_TOLERANCE) differing++;
  }
  return { differing: differing / a.length, largest };
}

async function main() {
  const o = options();
  const out = resolve(o.out);
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const { server, url } = await serve(o.site);
  const browser = await chromium.launch({
    executablePath: process.env.TELLS_CHROMIUM || '/usr/bin/chromium',
    // SwiftShader's WebGL: no GPU here.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const report = { comparisons: [], problems: [] };
  const langs = o.langs.split(',');
  try {
    let context;
    let game;
    for (const lang of langs) {
      const folder = join(out, lang);
      mkdirSync(join(folder, 'web'), { recursive: true });
      desktopRun(resolve(o.desktop), resolve(o.script), lang, join(folder, 'desktop'));

      if (context) await context.close();
      context = await browser.newContext({
        viewport: { width: WIDTH, height: HEIGHT }, deviceScaleFactor: RATIO, isMobile: true,
        hasTouch: true, serviceWorkers: 'allow',
      });
      const problems = [];
      game = await openGame(context, `${url}?dev&hold&seed=${SEED}&lang=${lang}`,
                            join(folder, 'web'), problems);
      if (!(await game.call('tells_web_drive_hold', 'number', ['number'], [1]))) {
        fail('the page did not start the game with its developer aids');
      }
      await game.play(resolve(o.script));
      report.problems.push(...problems.map((p) => `${lang}: ${p}`));

      const shots = readFileSync(o.script, 'utf8').split('\n')
        .map((l) => l.trim()).filter((l) => l.startsWith('screenshot '))
        .map((l) => l.slice('screenshot '.length).trim());
      for (const shot of shots) {
        const web = shrink(readPng(join(folder, 'web', shot)), RATIO);
        const desktop = shrink(readPng(join(folder, 'desktop', shot)), RATIO);
        writeFileSync(join(folder, 'web', shot.replace(/\.png$/, '-small.png')),
                      PNG.sync.write(web));
        writeFileSync(join(folder, 'desktop', shot.replace(/\.png$/, '-small.png')),
                      PNG.sync.write(desktop));
        const result = compare(web, desktop);
        report.comparisons.push({ lang, shot, ...result });
        if (result.differing > PICTURE_TOLERANCE) {
          report.problems.push(`${lang} ${shot}: ${(result.differing * 100).toFixed(1)} % of ` +
                               `the picture differs from the desktop's`);
        }
      }
      console.log(`check: ${lang}: the full game played by touch, ${shots.length} pictures ` +
                  'compared with the desktop');
    }

    // The names come back after a reload, once the saves have reached the browser's storage.
    const page = game.page;
    await page.waitForFunction(() => {
      const saves = window.Module.tellsSaves;
      return saves.asked > 0 && saves.done >= saves.asked;
    }, null, { timeout: 30000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await firstFrame(page);
    await game.call('tells_web_drive_hold', 'number', ['number'], [1]);
    await game.command('wait 1');
    const names = (await game.dump()).elements
      .filter((e) => /NameEntry\d+\/Card\/NameField$/.test(e.path) && e.activeInHierarchy)
      .map((e) => e.text);
    for (const name of ['Ann', 'Zoë', 'Cy', 'Dee']) {
      if (!names.includes(name)) fail(`after a reload the names are ${JSON.stringify(names)}`);
    }
    console.log('check: a reload keeps the names');

    // A name composed in the IME, as phones type accents, lands whole in the next field.
    await game.tap('NameEntry5/Card/NameField');
    await game.compose('Lúa');
    await game.command('expect-text NameEntry5/Card/NameField Lúa');
    await game.key('enter');
    console.log('check: an IME composition types a name');

    // Offline: the service worker serves the whole site.
    await game.page.context().setOffline(true);
    await page.reload();
    report.offlineFirstFrameMs = await firstFrame(page);
    await game.call('tells_web_drive_hold', 'number', ['number'], [1]);
    await game.command('wait 1');
    await game.command('expect-screen RegistrationScreen');
    console.log('check: with the network off the game starts from the service worker');
    await context.close();
  } finally {
    writeFileSync(join(out, 'report.json'), JSON.stringify(report, null, 1));
    await browser.close();
    server.close();
  }
  if (report.problems.length) fail(report.problems.join('\n'));
}

main().then(() => {
  console.log('check: passed');
}, (error) => {
  console.error(`check: FAILED: ${error instanceof CheckFailure ? error.message : error.stack}`);
  process.exit(1);
});
