// The game in a browser page, as the browser check and the benchmark drive it: the frames held
// and stepped 1/60 s at a time (src/app/web/WebDriver.h), taps as touches on the canvas, text
// typed into the hidden field behind the on-screen keyboard, and the lines of a driver script
// (tests/scripts/*.tells) played as the desktop's driver plays them.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

export class CheckFailure extends Error {}
export function fail(message) {
  throw new CheckFailure(message);
}

export class GamePage {
  constructor(page, client, folder) {
    this.page = page;
    this.client = client;
    this.folder = folder;
  }

  async call(name, returns, types, args) {
    return this.page.evaluate(([n, r, t, a]) => window.Module.ccall(n, r, t, a),
                              [name, returns, types, args]);
  }
  async step(frames) {
    if (!(await this.call('tells_web_drive_step', 'number', ['number'], [frames]))) {
      fail('the game does not let the check step its frames');
    }
  }
  async command(line) {
    const answer = await this.call('tells_web_drive_command', 'string', ['string'], [line]);
    if (answer) fail(answer);
  }
  async dump() {
    return JSON.parse(await this.call('tells_web_drive_dump', 'string', [], []));
  }

  /// The active element whose path ends with `path`'s names, as the driver finds it.
  async find(path) {
    const names = path.split('/').filter((n) => n);
    const dump = await this.dump();
    const matches = dump.elements.filter((e) => {
      const parts = e.path.split('/');
      return names.every((n, i) => parts[parts.length - names.length + i] === n);
    });
    const active = matches.filter((e) => e.activeInHierarchy);
    if (active.length !== 1) {
      fail(`tap ${path}: ${active.length} active elements match (${matches.length} in all)`);
    }
    return { element: active[0], ratio: dump.devicePixelRatio };
  }

  async touch(type, x, y) {
    await this.client.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
    });
  }

  /// A finger down at the element's centre, a frame, the finger up, a frame: the driver's tap.
  async tap(path) {
    const { element, ratio } = await this.find(path);
    const r = element.screenRect;
    const x = (r.x + r.width / 2) / ratio;
    const y = (r.y + r.height / 2) / ratio;
    await this.touch('touchStart', x, y);
    await this.step(1);
    await this.touch('touchEnd', x, y);
    await this.step(1);
  }

  async keyboardOpen() {
    return this.page.evaluate(() => document.activeElement &&
                                    document.activeElement.id === 'text-input');
  }

  /// Types through the on-screen keyboard's field, one character at a time as the driver
  /// types on the desktop.
  async type(text) {
    if (!(await this.keyboardOpen())) fail(`type ${text}: the on-screen keyboard is not open`);
    await this.page.keyboard.type(text);
    await this.step(1);
  }

  /// Composes `text` in the IME and commits it, the way a phone's keyboard sends a word with
  /// accents (or any script an IME writes).
  async compose(text) {
    if (!(await this.keyboardOpen())) fail(`compose ${text}: the on-screen keyboard is not open`);
    const part = text.slice(0, -1);
    await this.client.send('Input.imeSetComposition',
                           { text: part, selectionStart: part.length, selectionEnd: part.length });
    await this.step(1);
    await this.client.send('Input.imeSetComposition',
                           { text, selectionStart: text.length, selectionEnd: text.length });
    await this.step(1);
    await this.client.send('Input.insertText', { text });
    await this.step(1);
  }

  async key(name) {
    const keys = { enter: 'Enter', backspace: 'Backspace', escape: 'Escape', back: 'Escape' };
    if (!keys[name]) fail(`key ${name}: the check cannot press it`);
    if (await this.keyboardOpen()) {
      await this.page.keyboard.press(keys[name]);
    } else if (keys[name] === 'Escape') {
      await this.page.goBack();  // the browser's back button
    } else {
      fail(`key ${name}: no field has the keyboard`);
    }
    await this.step(1);
  }

  async screenshot(file) {
    await this.call('tells_web_drive_draw', 'number', [], []);
    await this.page.screenshot({ path: join(this.folder, file) });
  }

  /// Plays the script's lines, up to the line `until` (not played) when given.
  async play(script, until = null) {
    const lines = readFileSync(script, 'utf8').split('\n');
    for (let i = 0; i < lines.length; i++) {
      const line = lines[i].trim();
      if (until !== null && line === until) return;
      if (!line || line.startsWith('#')) continue;
      const [word] = line.split(/\s+/);
      const arg = line.slice(word.length).trim();
      try {
        if (word === 'tap') await this.tap(arg);
        else if (word === 'type') await this.type(arg);
        else if (word === 'key') await this.key(arg);
        else if (word === 'screenshot') await this.screenshot(arg);
        else if (word === 'dump-ui') {
          writeFileSync(join(this.folder, arg), JSON.stringify(await this.dump(), null, 1));
        } else await this.command(line);
      } catch (error) {
        fail(`${script}:${i + 1}: ${error.message}`);
      }
    }
  }
}

export async function openGame(context, url, folder, problems) {
  const page = await context.newPage();
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  const log = [];
  page.on('close', () => writeFileSync(join(folder, 'console.txt'), log.join('\n')));
  page.on('console', (message) => {
    const text = message.text();
    log.push(text);
    writeFileSync(join(folder, 'console.txt'), log.join('\n'));
    if (message.type() === 'error' || text.startsWith('[error]')) problems.push(text);
  });
  page.on('framenavigated', (frame) => {
    if (frame === page.mainFrame()) log.push(`navigated to ${frame.url()}`);
  });
  await page.goto(url);
  await firstFrame(page);
  const client = await context.newCDPSession(page);
  return new GamePage(page, client, folder);
}

export async function firstFrame(page) {
  await page.waitForFunction(() => window.tellsStatus && window.tellsStatus.firstFrameMs !== null,
                             null, { timeout: 60000 });
  return page.evaluate(() => window.tellsStatus.firstFrameMs);
}

