// A second tab of the game in the same browser does not play on the same store: it says that the game is
// open in another tab and holds the game back, and once the first tab is closed it starts, on what that
// tab saved. checkSecondTab takes the browser, the site's address, the options of the browser context
// (the phone's) and the check function that records a failure; run by itself,
//   node second_tab.mjs --site DIR --modules DIR --server tools/webserve.py
// it starts the server and the browser as browser.mjs does. Exit status: 0 pass, 1 a check failed, 77
// skipped (no web build, no playwright-core, no chromium).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';
import { pathToFileURL } from 'node:url';

const line = (tab, text) => tab.waitForEvent('console', { predicate: (m) => m.text() === text, timeout: 30000 });

// The share of the top of a screenshot (an 8-bit RGB or RGBA PNG, as Chromium writes them) in the
// notice's colour: its dark box over the page's pale background.
function noticeShare(png) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') [width, height, channels] = [body.readUInt32BE(0), body.readUInt32BE(4), body[9] === 6 ? 4 : 3];
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  let previous = Buffer.alloc(stride), hits = 0, seen = 0;
  const rows = Math.round(height * 0.05);
  for (let y = 0; y < rows; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0, up = previous[i], upLeft = i >= channels ? previous[i - channels] : 0;
      const p = left + up - upLeft;
      const paeth = Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - upLeft) ? left : Math.abs(p - up) <= Math.abs(p - upLeft) ? up : upLeft;
      row[i] = (row[i] + [0, left, up, (left + up) >> 1, paeth][filter]) & 255;
    }
    previous = row;
    if (y < rows * 0.3) continue;  // above the box
    for (let x = Math.round(width * 0.05); x < width * 0.95; ++x, ++seen) {
      const [r, g, b] = [row[x * channels], row[x * channels + 1], row[x * channels + 2]];
      // rgba(40, 30, 50, 0.85) over #c4e8ff
      if (Math.abs(r - 63) <= 14 && Math.abs(g - 60) <= 14 && Math.abs(b - 81) <= 14) ++hits;
    }
  }
  return hits / Math.max(1, seen);
}

export async function checkSecondTab(browser, url, contextOptions, check) {
  const context = await browser.newContext(contextOptions);
  try {
    const open = async (what) => {
      const tab = await context.newPage();
      tab.on('pageerror', (e) => check(false, `page error in the ${what} tab: ${e.message}`));
      return tab;
    };
    const first = await open('first');
    const firstFrame = line(first, 'soulgate: first frame');
    await first.goto(url);
    await firstFrame;
    // A fresh store starts at level 1: the first tab saves that, and opens the gate.
    const saved = (tab) => tab.evaluate(() => Object.keys(localStorage).filter((k) => !k.endsWith(':stamp')).map((k) => localStorage.getItem(k)));
    const firstSaved = await saved(first);

    const second = await open('second');
    const waiting = line(second, 'soulgate: waiting for the other tab');
    await second.goto(url);
    await waiting;
    const held = await second.evaluate(() => ({
      notice: !document.getElementById('notice').hidden && document.getElementById('notice').textContent,
      started: Boolean(window.Module && Module.calledRun),
    }));
    check(held.notice === 'Soulgate is open in another tab. Close it to play here.', `the second tab says the game is open in another tab: ${held.notice}`);
    check(!held.started, 'the second tab does not start the game while the first plays');
    const share = noticeShare(await second.screenshot());
    check(share > 0.4, `the second tab shows the notice at its top (${(share * 100).toFixed(0)} % of it in the notice's colour)`);

    const secondFrame = line(second, 'soulgate: first frame');
    await first.close();
    await secondFrame;
    const after = await second.evaluate(() => ({
      notice: !document.getElementById('notice').hidden,
      scene: JSON.parse(Module.ccall('soulgate_page_dump', 'string', [], [])).scene,
    }));
    check(!after.notice, 'the notice goes once the second tab plays');
    check(after.scene === 1, `the second tab goes on from the first tab's store, at the gate of level 1: scene ${after.scene}`);
    check(JSON.stringify(await saved(second)) === JSON.stringify(firstSaved) && firstSaved.length === 1,
          `one store, as the first tab left it: ${JSON.stringify(firstSaved)}`);
  } finally {
    await context.close();
  }
}

// ---- on its own ---------------------------------------------------------------------------------------
if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const options = {};
  for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
  const skip = (why) => {
    console.log(`skipped: ${why}`);
    process.exit(77);
  };
  if (!options.site || !options.modules || !options.server) {
    console.error('usage: node second_tab.mjs --site DIR --modules DIR --server FILE');
    process.exit(2);
  }
  if (!fs.existsSync(path.join(options.site, 'soulgate.wasm'))) skip(`no web build in ${options.site} (tools/web makes it)`);
  let chromium;
  try {
    ({ chromium } = createRequire(path.join(path.resolve(options.modules), 'x.js'))('playwright-core'));
  } catch (e) {
    if (e.code !== 'MODULE_NOT_FOUND') throw e;
    skip(`playwright-core is not installed in ${options.modules} (tools/test installs it)`);
  }
  if (!fs.existsSync('/usr/bin/chromium')) skip('no /usr/bin/chromium (tools/deps installs the chromium package)');

  const server = spawn('python3', [options.server, options.site, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      const m = (text += chunk).match(/serving (http:\/\/\S+)/);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code}) before it listened`)));
  });
  const args = ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args });
  const failures = [];
  let code = 0;
  try {
    await checkSecondTab(browser, url, { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true },
      (ok, message) => ok || (failures.push(message), console.log(`FAIL: ${message}`)));
  } catch (e) {
    console.log(e.stack);
    code = 1;
  } finally {
    await browser.close();
    server.kill();
  }
  if (failures.length) code = 1;
  console.log(code ? 'failed' : 'ok');
  process.exit(code);
}
