// Plays the web build in Debian's headless Chromium as a phone would: a 412 x 915 touch screen at a
// pixel ratio of 2.625, every press sent as a touch event. A fresh visit plays level 1 stage 1 to the
// result popup; a reload keeps the stars and cash; audio runs after the first tap with no script-made
// gesture; a hidden page stops the clock; the stars and cash also survive a killed browser; a music
// switch turned off survives a reload and a closed tab; the page turns sideways; a browser that refuses storage still plays, with a
// warning; a second visit with the server gone starts from the service worker's cache. Prints the
// load-to-first-frame time and keeps screenshots (home, gate, result, gate sideways).
//
//   node browser.mjs --site DIR --modules DIR --shots DIR --server tools/webserve.py
// Exit status: 0 pass, 1 a check failed, 77 skipped (the web build or the test's package is missing,
// which tools/test provides: it says which).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const options = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const { site, modules, shots, server } = options;

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(77);
}
if (!site || !modules || !shots || !server) {
  console.error('usage: node browser.mjs --site DIR --modules DIR --shots DIR --server FILE');
  process.exit(2);
}
if (!fs.existsSync(path.join(site, 'soulgate.wasm'))) skip(`no web build in ${site} (tools/web makes it)`);
let chromium;
try {
  ({ chromium } = createRequire(path.join(path.resolve(modules), 'x.js'))('playwright-core'));
} catch (e) {
  if (e.code !== 'MODULE_NOT_FOUND') throw e;
  skip(`playwright-core is not installed in ${modules} (tools/test installs it)`);
}
const browserPath = '/usr/bin/chromium';
if (!fs.existsSync(browserPath)) skip(`no ${browserPath} (tools/deps installs the chromium package)`);
fs.mkdirSync(shots, { recursive: true });

const failures = [];
function check(condition, message) {
  if (!condition) {
    failures.push(message);
    console.log(`FAIL: ${message}`);
  }
}

// The rules of the gate, by the text the rule list shows: whether a soul with this card goes to heaven.
const RULES = {
  'No Horns': (c) => !c.horns,
  'No Tails': (c) => !c.tail,
  'No Devil Eyes': (c) => !c.devilEyes,
  'No Crimes': (c) => !c.crimes,
  Halos: (c) => c.halo,
};

const PHONE = { width: 412, height: 915 };
const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const PHONE_CONTEXT = { viewport: PHONE, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// What the game logs as a problem (its log lines start with the level).
const problems = (log) => log.filter((line) => /^\[(warning|error)\]/.test(line));
const STORE_KEY = 'soulgate:/home/web_user/.local/share/soulgate/prefs.json';

// ---- the server -------------------------------------------------------------------------------------
function startServer() {
  const child = spawn('python3', [server, site, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/serving (http:\/\/\S+)/);
      if (m) resolve({ child, url: m[1] });
    });
    child.on('exit', (code) => reject(new Error(`the server ended (${code}) before it listened`)));
  });
}

// ---- pictures ---------------------------------------------------------------------------------------
// Decodes the 8-bit RGB or RGBA, non-interlaced PNG a screenshot is into { width, height, rgba }.
function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || ![2, 6].includes(body[9])) throw new Error('unexpected PNG format');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgba = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0;
      const up = previous[i];
      const upLeft = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      row[i] = (row[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let c = 0; c < 3; ++c) rgba[(y * width + x) * 4 + c] = row[x * channels + c];
      rgba[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
    }
    previous = row;
  }
  return { width, height, rgba };
}

// The share of pixels in a box (fractions of the picture, top left first) within `tol` of a colour.
function share(picture, [r, g, b], tol, box = [0, 0, 1, 1]) {
  const [x0, y0, x1, y1] = [box[0] * picture.width, box[1] * picture.height, box[2] * picture.width, box[3] * picture.height].map(Math.round);
  let hits = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const p = (y * picture.width + x) * 4;
      if (Math.abs(picture.rgba[p] - r) <= tol && Math.abs(picture.rgba[p + 1] - g) <= tol && Math.abs(picture.rgba[p + 2] - b) <= tol) ++hits;
    }
  }
  return hits / Math.max(1, (x1 - x0) * (y1 - y0));
}

async function shot(page, name) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  return decodePng(fs.readFileSync(file));
}

// ---- the game ---------------------------------------------------------------------------------------
// Touches go through the DevTools protocol, as a finger's would: nothing here is a script-made gesture.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y })) });
}
async function tap(cdp, x, y) {
  await touch(cdp, 'touchStart', [[x, y]]);
  await sleep(50);
  await touch(cdp, 'touchEnd', []);
}
async function swipe(cdp, direction) {
  const y = PHONE.height / 2, from = PHONE.width / 2, to = from + (direction === 'right' ? 1 : -1) * 180;
  await touch(cdp, 'touchStart', [[from, y]]);
  for (let i = 1; i <= 8; ++i) {
    await sleep(20);
    await touch(cdp, 'touchMove', [[from + ((to - from) * i) / 8, y]]);
  }
  await touch(cdp, 'touchEnd', []);
}

async function dump(page) {
  const text = await page.evaluate(() => Module.ccall('soulgate_page_dump', 'string', [], []));
  return JSON.parse(text);
}
function comp(state, object, component) {
  const o = state.objects[object];
  return o && o.components.find((c) => c.component === component);
}
async function waitFor(page, what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await dump(page);
    if (test(state)) return state;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}
function answers(state) {
  const rules = comp(state, 'UI/Canvas/Rules/List', 'Text').text.split('\n').filter(Boolean).map((l) => l.slice(2));
  return comp(state, 'Queue', 'CharacterTurn').passers.map((soul) => {
    const card = comp(state, soul, 'CharacterProperties').idCard;
    return rules.every((rule) => RULES[rule](card)) ? 'right' : 'left';
  });
}
const readyForSwipe = (state) => comp(state, 'Swipe', 'Swipe')?.enabled && comp(state, 'Queue', 'CharacterTurn')?.next;

// Opens the page and waits for its first frame; resolves the console lines so far as they come.
async function visit(page, url, log) {
  const firstFrame = page.waitForEvent('console', { predicate: (m) => m.text() === 'soulgate: first frame', timeout: 30000 });
  await page.goto(url);
  await firstFrame;
  return log;
}

// The centre, in CSS pixels, of a user interface object laid out directly on a canvas of the
// reference size, from its UiRect (the canvas's one scale, anchors on the window's edges).
function centreOf(state, object, canvas) {
  const rect = comp(state, object, 'UiRect');
  const ref = comp(state, canvas, 'Canvas');
  const s = Math.min(PHONE.width / ref.referenceWidth, PHONE.height / ref.referenceHeight);
  const x = rect.anchorMin[0] * PHONE.width + rect.anchoredPosition[0] * s + (0.5 - rect.pivot[0]) * rect.size[0] * s;
  const yUp = rect.anchorMin[1] * PHONE.height + rect.anchoredPosition[1] * s + (0.5 - rect.pivot[1]) * rect.size[1] * s;
  return [x, PHONE.height - yUp];
}

// The browser process this test started with that profile folder: killed to play a browser the
// phone's system ends.
function childBrowserPid(profile) {
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (parent === process.pid && fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes(profile)) return Number(entry);
    } catch {
      // gone meanwhile
    }
  }
  throw new Error(`no browser process of ours with the profile ${profile}`);
}

// ---- the visits -------------------------------------------------------------------------------------
const { child: serverProcess, url } = await startServer();
const browser = await chromium.launch({ executablePath: browserPath, args: CHROMIUM_ARGS });
let exitCode = 0;
try {
  // The player's browser keeps its profile on disk, so that it can be killed and started again.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'soulgate-profile-'));
  const launch = () => chromium.launchPersistentContext(profile, { executablePath: browserPath, args: CHROMIUM_ARGS, ...PHONE_CONTEXT });
  const log = [];
  const watch = (tab) => {
    tab.on('console', (m) => log.push(m.text()));
    tab.on('pageerror', (e) => check(false, `page error: ${e.message}`));
    return tab;
  };
  let context = await launch();
  let page = watch(context.pages()[0] ?? (await context.newPage()));
  const cdp = await context.newCDPSession(page);

  // A fresh visit. Audio waits for a gesture; the first tap (the gate's intro ignores it) unlocks it.
  await visit(page, url, log);
  const audioRunning = page.waitForEvent('console', { predicate: (m) => m.text() === 'soulgate: audio running', timeout: 5000 }).then(() => true, () => false);
  await tap(cdp, PHONE.width / 2, PHONE.height * 0.9);
  check(await audioRunning, `audio is running after the first tap (log: ${log.filter((l) => l.includes('audio')).join(' | ')})`);

  // Now scripts may run in the page: the rest reads the game's state dump.
  const marks = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime])));
  console.log(`load to first frame ${marks['soulgate-first-frame'].toFixed(0)} ms (runtime ready at ${marks['soulgate-runtime-ready'].toFixed(0)} ms)`);
  // Frames are multisampled in buffers of the game's own and resolved into the canvas, which needs neither
  // antialiasing nor depth of its own.
  const glLines = log.filter((l) => l.includes('GL:') || l.includes('multisampling'));
  check(glLines.some((l) => / 4x multisampling$/.test(l)) && !glLines.some((l) => l.includes('No multisampling')),
        `frames are drawn 4x multisampled (log: ${glLines.join(' | ')})`);
  const attributes = await page.evaluate(() => document.getElementById('canvas').getContext('webgl2').getContextAttributes());
  check(!attributes.antialias && !attributes.depth, `the canvas has no antialiasing or depth of its own: ${JSON.stringify(attributes)}`);
  const canvasPixels = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check(canvasPixels[0] >= 1080 && canvasPixels[1] >= 2400, `the canvas is drawn at the device's pixel ratio: ${canvasPixels}`);

  let state = await waitFor(page, 'the end of the intro', readyForSwipe);
  check(state.scene === 1 && comp(state, 'GameHandler', 'GameHandler').stage === 1, 'a fresh visit opens the gate at stage 1');
  const gate = await shot(page, 'gate.png');
  // The pale cloud ground; the golden path and the cloud puffs on it take the rest of the lower quarter.
  check(share(gate, [214, 218, 225], 12, [0, 0.75, 1, 1]) > 0.3, 'the gate shows the floor the queue stands on');
  check(share(gate, [255, 255, 255], 6, [0, 0.36, 1, 0.46]) > 0.2, 'the gate shows its clouds');
  const moves = answers(state);
  check(moves.length === 6, `level 1 stage 1 has six souls, not ${moves.length}`);
  for (const [i, move] of moves.entries()) {
    const head = comp(state, 'Queue', 'CharacterTurn').passers[0];
    await swipe(cdp, move);
    state = await waitFor(page, `soul ${i + 1} judged`, (s) => {
      const turn = comp(s, 'Queue', 'CharacterTurn');
      return turn.passers[0] !== head && (turn.next || turn.passers.length === 0);
    });
    check(comp(state, 'GameHandler', 'GameHandler').mistakes === 0, `soul ${i + 1} swiped ${move} counts no mistake`);
  }
  state = await waitFor(page, 'the result popup', (s) => s.objects['UI/Canvas/Result']?.scale[0] > 0.99);
  const stars = [1, 2, 3].map((i) => comp(state, `UI/Canvas/Result/Stars/Star${i}`, 'Image').sprite);
  check(stars.every((s) => s === 'ui/star_on'), `three stars: ${stars}`);
  check(comp(state, 'UI/Canvas/Result/Money/Amount', 'Text').text === '30', 'the popup shows 30 cash');
  const popup = await shot(page, 'result.png');
  check(share(popup, [255, 200, 60], 50, [0.1, 0.25, 0.9, 0.6]) > 0.01, 'the popup shows gold stars');
  const saved = () => page.evaluate((key) => JSON.parse(localStorage.getItem(key) || '{}'), STORE_KEY);
  const wallet = await saved();
  check(wallet.Cash === 30 && wallet.Stars === 3, `the browser keeps 30 cash and 3 stars: ${JSON.stringify(wallet)}`);

  // A hidden page stops the game's clock; back in sight, it runs on. (The page's own event, as the
  // browser sends it when the player switches away: headless Chromium never hides a page by itself.)
  const setVisibility = (visibility) => page.evaluate((v) => {
    Object.defineProperty(document, 'visibilityState', { value: v, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, visibility);
  await setVisibility('hidden');
  const hiddenAt = (await dump(page)).time;
  await sleep(600);
  check((await dump(page)).time === hiddenAt, 'the clock stands still while the page is hidden');
  await setVisibility('visible');
  await sleep(600);
  check((await dump(page)).time > hiddenAt, 'the clock runs again once the page is back');

  // The installed app: a manifest naming the game, upright, with icons that are there at their sizes.
  const manifest = await page.evaluate(async () => {
    const m = await (await fetch('manifest.webmanifest')).json();
    const icons = [];
    for (const icon of m.icons) {
      const bytes = new Uint8Array(await (await fetch(icon.src)).arrayBuffer());
      const word = (at) => ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]) >>> 0;
      icons.push({ sizes: icon.sizes, actual: `${word(16)}x${word(20)}` });
    }
    return { name: m.name, orientation: m.orientation, icons };
  });
  check(manifest.name === 'Soulgate' && manifest.orientation === 'portrait', `the manifest: ${JSON.stringify(manifest)}`);
  check(manifest.icons.length >= 2 && manifest.icons.every((i) => i.sizes === i.actual), `the icons are the sizes the manifest says: ${JSON.stringify(manifest.icons)}`);

  // A browser killed at once keeps them (no page hide, no unload, and no time for the browser to write
  // its localStorage to disk), and so does a reload.
  const closed = new Promise((r) => context.once('close', r));
  process.kill(childBrowserPid(profile), 'SIGKILL');
  await closed;
  context = await launch();
  page = watch(context.pages()[0] ?? (await context.newPage()));
  await visit(page, url, log);
  const afterKill = await saved();
  check(afterKill.Cash === 30 && afterKill.Stars === 3, `30 cash and 3 stars after the browser was killed: ${JSON.stringify(afterKill)}`);
  await visit(page, url, log);
  const reloaded = await saved();
  check(reloaded.Cash === 30 && reloaded.Stars === 3, `30 cash and 3 stars after a reload: ${JSON.stringify(reloaded)}`);

  // The music switch lives at home, which a player reaches once level 1 is done: a second player's
  // browser starts there. The switch is turned off by a tap and stays off through a reload and a
  // closed tab (the game saves it with its next save, and when the page is hidden).
  const homeContext = await browser.newContext(PHONE_CONTEXT);
  await homeContext.addInitScript(([key]) => {
    if (!localStorage.getItem(key)) localStorage.setItem(key, JSON.stringify({ Level: 2 }));
  }, [STORE_KEY]);
  const music = (s) => comp(s, 'Canvas/MusicSwitch', 'MusicButton').state;
  const openHome = async (what) => {
    const tab = await homeContext.newPage();
    tab.on('pageerror', (e) => check(false, `page error at home: ${e.message}`));
    await visit(tab, url, []);
    return [tab, await waitFor(tab, what, (s) => s.scene === 0 && comp(s, 'Canvas/MusicSwitch', 'MusicButton'))];
  };
  let [home, homeState] = await openHome('the home scene');
  const homeCdp = await homeContext.newCDPSession(home);
  // The first visit home explains the swipes; a tap closes it.
  check(homeState.objects.Tutorial?.active, 'the first visit home shows the tutorial');
  await tap(homeCdp, PHONE.width / 2, PHONE.height / 2);
  homeState = await waitFor(home, 'the tutorial to close', (s) => !s.objects.Tutorial?.active);
  const homePicture = await shot(home, 'home.png');
  check(share(homePicture, [128, 149, 170], 10, [0, 0.2, 1, 0.5]) > 0.5, "home shows God's room: its wall");
  check(share(homePicture, [190, 154, 115], 10, [0, 0.6, 1, 0.72]) > 0.5, "home shows God's room: its floor");
  check(music(homeState) === 1, 'music starts switched on');
  await tap(homeCdp, ...centreOf(homeState, 'Canvas/MusicSwitch', 'Canvas'));
  await waitFor(home, 'the music switch to turn off', (s) => music(s) === 0, 5).catch((e) => check(false, e.message));
  await visit(home, url, []);
  homeState = await waitFor(home, 'home after a reload', (s) => s.scene === 0 && comp(s, 'Canvas/MusicSwitch', 'MusicButton'));
  check(music(homeState) === 0, 'the music switch stays off after a reload');
  await home.close();
  [home, homeState] = await openHome('home after the tab was closed');
  check(music(homeState) === 0, 'the music switch stays off after its tab was closed');
  await homeContext.close();

  // Turned sideways, the page still plays: the canvas follows at the device's pixel ratio.
  await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  await sleep(500);
  const sideways = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check(sideways[0] > sideways[1] && sideways[0] >= 2400, `the canvas turns with the screen: ${sideways}`);
  // The reload above may still be in the gate's intro, when no camera draws and the sides stay black:
  // give the scene a few seconds to come up before judging the picture.
  let landscape = await shot(page, 'gate-landscape.png');
  for (let tries = 0; tries < 20 && share(landscape, [0, 0, 0], 8) >= 0.2; ++tries) {
    await sleep(500);
    landscape = await shot(page, 'gate-landscape.png');
  }
  check(share(landscape, [0, 0, 0], 8) < 0.2, 'the game draws the whole screen sideways');
  await page.setViewportSize(PHONE);
  check(problems(log).length === 0, `the game logged no problem: ${problems(log).join(' | ')}`);

  // A browser that refuses to store anything (private browsing, full storage): the player is told, and
  // the game plays on.
  const refusing = await browser.newContext(PHONE_CONTEXT);
  await refusing.addInitScript(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  const refused = await refusing.newPage();
  const refusedLog = [];
  refused.on('console', (m) => refusedLog.push(m.text()));
  refused.on('pageerror', (e) => check(false, `page error with storage refused: ${e.message}`));
  const refusedCdp = await refusing.newCDPSession(refused);
  await visit(refused, url, refusedLog);
  state = await waitFor(refused, 'the gate with storage refused', readyForSwipe);
  const firstSoul = comp(state, 'Queue', 'CharacterTurn').passers[0];
  await swipe(refusedCdp, answers(state)[0]);
  await waitFor(refused, 'a verdict with storage refused', (s) => comp(s, 'Queue', 'CharacterTurn').passers[0] !== firstSoul);
  const warning = await refused.evaluate(() => !document.getElementById('notice').hidden && document.getElementById('notice').textContent);
  check(warning && warning.includes('does not keep saved games'), `the page says progress will not be kept: ${warning}`);
  check(refusedLog.some((l) => l.includes('refuses to keep the saved game')), 'the game logs that the store was refused');
  await refusing.close();

  // A second visit with the network gone: the service worker starts the game from its cache.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  serverProcess.kill();
  await new Promise((r) => serverProcess.once('exit', r));
  const offline = await context.newPage();
  offline.on('pageerror', (e) => check(false, `page error offline: ${e.message}`));
  const started = await visit(offline, url, []).then(() => true, (e) => (console.log(e.message), false));
  check(started, 'a second visit with the server gone shows the first frame');
  if (started) {
    state = await dump(offline);
    check(state.scene === 1, 'offline, the game opens where the player was (the gate)');
  }
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
} catch (e) {
  console.log(e.stack);
  exitCode = 1;
} finally {
  await browser.close();
  serverProcess.kill();
}
if (failures.length) exitCode = 1;
console.log(exitCode ? `${failures.length} check(s) failed` : 'ok');
process.exit(exitCode);
