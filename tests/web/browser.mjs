// Plays the web build in Debian's headless Chromium as a phone would: a 412 x 915 touch screen at a
// pixel ratio of 2.625, every press a finger's touch at the centre of what it presses. A fresh visit
// takes a 40 CSS pixel flick as a swipe and a tap that wobbles 5 pixels as none, and plays level 1 stage
// 1 to the result popup; a reload keeps the stars and cash; audio runs after the first tap with no
// script-made gesture; a hidden page stops the clock and, back in sight, the gate waits under its pause
// panel for Resume; the stars and cash also survive a killed browser; a whole level played by finger
// (NEXT leaves the next queue's rules spread and its card closed, the interstitial is closed by its
// button) keeps its payout and the level it reaches through a browser
// killed 30 ms after the last result shows; a music switch turned off survives a reload and a closed
// tab; the rating prompt's fourth and fifth stars open the store page once, the others nothing; the page
// turns sideways; a browser that refuses storage still plays, with a warning; a second tab waits for the
// first to close instead of playing on the same store; a second visit with the server gone starts from
// the service worker's cache; a hidden page has its audio context suspended; on slow 4G with a slow CPU
// the loading screen's bar fills before the first frame; a download that fails shows Retry, which a tap
// answers; a first visit takes at most 2.0 MB from tools/webserve.py, the code and data brotli-compressed;
// a version served after a visit is offered and runs by the next start, and one whose worker never takes
// over still lets each start show its first frame. Prints the load-to-first-frame
// time, the swipe threshold and the first visit's bytes, and keeps screenshots (home, gate, result, gate
// sideways, loading, retry, new version).
//
//   node browser.mjs --site DIR --modules DIR --shots DIR --server tools/webserve.py
// Exit status: 0 pass, 1 a check failed, 77 skipped (the web build or the test's package is missing,
// which tools/test provides: it says which).
import { spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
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
// Slow 4G: bytes a second down and up, and the round trip in milliseconds (bench/web_start.mjs's too).
const SLOW_4G = { offline: false, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8, latency: 150 };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// What the game logs as a problem (its log lines start with the level).
const problems = (log) => log.filter((line) => /^\[(warning|error)\]/.test(line));
const STORE_KEY = 'soulgate:/home/web_user/.local/share/soulgate/prefs.json';
const SETTINGS = JSON.parse(fs.readFileSync(fileURLToPath(new URL('../../assets/settings.json', import.meta.url)), 'utf8'));

// ---- the server -------------------------------------------------------------------------------------
function startServer(folder = site) {
  const child = spawn('python3', [server, folder, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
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
// A finger put down at `from`, moved `dx` CSS pixels sideways in `steps` moves and lifted there.
async function drag(cdp, [x, y], dx, steps) {
  await touch(cdp, 'touchStart', [[x, y]]);
  for (let i = 1; i <= steps; ++i) {
    await sleep(20);
    await touch(cdp, 'touchMove', [[x + (dx * i) / steps, y]]);
  }
  await touch(cdp, 'touchEnd', []);
}
const SCREEN_CENTRE = [PHONE.width / 2, PHONE.height / 2];
const swipe = (cdp, direction) => drag(cdp, SCREEN_CENTRE, direction === 'right' ? 180 : -180, 8);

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

// Where a user interface object shows, in CSS pixels from the screen's top left ([x, y, width, height]),
// laid out as the game lays it out: each UiRect inside its parent's, from its canvas (one scale, the
// reference area fitted into the screen, anchors on the screen's edges) down, each object's scale
// applied. Null while it is not shown: inactive, under no canvas, or scaled to nothing. The phone's
// portrait screen is all stage, so the game's screen pixels are the page's CSS pixels.
function rectOf(state, object, screen = PHONE) {
  const o = state.objects[object];
  if (!o?.active) return null;
  const parts = object.split('/');
  const chain = [];  // from the object up to its canvas
  for (let n = parts.length; n > 0 && !comp(state, parts.slice(0, n).join('/'), 'Canvas'); --n) chain.unshift(parts.slice(0, n).join('/'));
  if (chain.length === parts.length) return null;
  const canvas = parts.slice(0, parts.length - chain.length).join('/');
  const ref = comp(state, canvas, 'Canvas');
  const s = Math.min(screen.width / ref.referenceWidth, screen.height / ref.referenceHeight);
  let [x, y, w, h] = [0, 0, screen.width / s, screen.height / s];
  let scale = [1, 1];
  let parentScale = state.objects[canvas].scale;
  for (const path of chain) {
    const lossy = state.objects[path].scale;
    if (parentScale[0] === 0 || parentScale[1] === 0) return null;
    const own = [lossy[0] / parentScale[0], lossy[1] / parentScale[1]];
    const rect = comp(state, path, 'UiRect');
    if (rect) {
      const a0 = [x + rect.anchorMin[0] * w, y + rect.anchorMin[1] * h];
      const a1 = [x + rect.anchorMax[0] * w, y + rect.anchorMax[1] * h];
      const span = [0, 1].map((i) => (a1[i] - a0[i] + rect.size[i] * scale[i]) * own[i]);
      const pivotAt = [0, 1].map((i) => a0[i] + (a1[i] - a0[i]) * rect.pivot[i] + rect.anchoredPosition[i] * scale[i]);
      [x, y, w, h] = [pivotAt[0] - rect.pivot[0] * span[0], pivotAt[1] - rect.pivot[1] * span[1], span[0], span[1]];
    }
    scale = [scale[0] * own[0], scale[1] * own[1]];
    parentScale = lossy;
  }
  if (w <= 0 || h <= 0) return null;
  return [x * s, screen.height - (y + h) * s, w * s, h * s];
}

// Taps, with a finger, the centre of what the object shows once it shows; returns the state it read.
async function tapObject(cdp, page, object) {
  const state = await waitFor(page, `${object} to show`, (s) => rectOf(s, object));
  const [x, y, w, h] = rectOf(state, object);
  await tap(cdp, x + w / 2, y + h / 2);
  return state;
}

const popupShown = (state) => state.objects['UI/Canvas/Result']?.scale[0] > 0.99;
const popupStars = (state) => [1, 2, 3].filter((i) => comp(state, `UI/Canvas/Result/Stars/Star${i}`, 'Image').sprite === 'ui/star_on').length;
// The souls still in the queue. (By count: a soul's path is its name, and the next soul's becomes the
// one the judged soul had once that soul is gone.)
const queued = (state) => comp(state, 'Queue', 'CharacterTurn').passers.length;
// The head soul of `before` has left, and the next is ready for its verdict or the queue is empty.
const judged = (before) => (state) => {
  const turn = comp(state, 'Queue', 'CharacterTurn');
  return turn.passers.length < queued(before) && (turn.next || turn.passers.length === 0);
};
const shows = (state, panel) => comp(state, panel, 'Animator').parameters.Show;
// Swipes each soul of the queue its right way; `what` names the queue in messages.
async function judgeQueue(cdp, page, what) {
  let state = await waitFor(page, `${what} to be ready for a swipe`, readyForSwipe);
  for (const [i, move] of answers(state).entries()) {
    await swipe(cdp, move);
    state = await waitFor(page, `${what}: soul ${i + 1} judged`, judged(state));
    check(comp(state, 'GameHandler', 'GameHandler').mistakes === 0, `${what}: soul ${i + 1} swiped ${move} counts no mistake`);
  }
  return state;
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
  // Frames are drawn in buffers of the game's own and handed to the canvas, which needs neither
  // antialiasing nor depth of its own. Headless Chromium draws WebGL with SwiftShader, a software
  // renderer, so they are single-sampled, as the game chooses for one.
  const glLines = log.filter((l) => l.includes('GL:') || l.includes('multisampling'));
  check(glLines.some((l) => /SwiftShader.*antialiasing off \(chosen for a software renderer\)$/.test(l)),
        `frames are drawn single-sampled on SwiftShader (log: ${glLines.join(' | ')})`);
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

  // A swipe takes 90 of the phone's pixels, as in a phone app: 34.3 CSS pixels at a ratio of 2.625. A
  // tap whose finger wobbles 5 pixels judges nothing (it may open the card); a 40 pixel flick judges.
  const pixelRatio = await page.evaluate(() => window.devicePixelRatio);
  const threshold = comp(state, 'Swipe', 'Swipe').threshold;
  console.log(`swipe threshold ${threshold.toFixed(2)} CSS px at a device pixel ratio of ${pixelRatio} (canvas ${canvasPixels[0]} px over ${PHONE.width} CSS px)`);
  check(Math.abs(threshold * pixelRatio - 90) < 0.01, `the swipe threshold is 90 device pixels: ${threshold} CSS px at ${pixelRatio}`);
  await drag(cdp, SCREEN_CENTRE, 5, 1);
  const tapped = state;
  state = await waitFor(page, 'ten frames after a tap', (s) => s.frame > tapped.frame + 10);
  check(queued(state) === queued(tapped) && !comp(state, 'Swipe', 'Swipe').dragging, 'a tap that moves 5 px judges nothing');
  state = await waitFor(page, 'the first soul ready after a tap', readyForSwipe);
  await drag(cdp, SCREEN_CENTRE, moves[0] === 'right' ? 40 : -40, 4);
  state = await waitFor(page, 'a 40 px flick to judge the first soul', judged(state), 5).catch((e) => (check(false, e.message), state));
  await judgeQueue(cdp, page, 'level 1 stage 1');
  state = await waitFor(page, 'the result popup', popupShown);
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
  // Its audio context is suspended meanwhile, so that it stops waking the page.
  const audioState = () => page.evaluate(() => Module.SDL2.audioContext.state);
  await setVisibility('hidden');
  const hiddenAt = (await dump(page)).time;
  await sleep(600);
  check((await dump(page)).time === hiddenAt, 'the clock stands still while the page is hidden');
  const hiddenAudio = await audioState();
  check(hiddenAudio === 'suspended', `a hidden page has a suspended audio context: ${hiddenAudio}`);
  await setVisibility('visible');
  // Back in sight, the gate waits under its pause panel for the player, whose Resume plays on.
  await sleep(600);
  const back = await dump(page);
  check(back.time === hiddenAt && comp(back, 'Pause', 'PauseMenu').paused, 'back in sight, the gate waits paused');
  const shownAudio = await audioState();
  check(shownAudio === 'running', `the audio runs again once the page is back: ${shownAudio}`);
  await tapObject(cdp, page, 'Pause/Panel/Box/Resume');
  await sleep(600);
  check((await dump(page)).time > hiddenAt, 'the clock runs again once the player resumes');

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
  await tapObject(homeCdp, home, 'Canvas/MusicSwitch');
  await waitFor(home, 'the music switch to turn off', (s) => music(s) === 0, 5).catch((e) => check(false, e.message));
  await visit(home, url, []);
  homeState = await waitFor(home, 'home after a reload', (s) => s.scene === 0 && comp(s, 'Canvas/MusicSwitch', 'MusicButton'));
  check(music(homeState) === 0, 'the music switch stays off after a reload');
  await home.close();
  [home, homeState] = await openHome('home after the tab was closed');
  check(music(homeState) === 0, 'the music switch stays off after its tab was closed');
  await homeContext.close();

  // A whole level by finger, in a second player's browser. NEXT starts the next queue with its rules
  // spread and its card closed, and the finger that tapped it reaches nothing behind the popup: they stay
  // so until the player taps the scene. The second NEXT brings the interstitial, which its Close button
  // ends once its countdown has run. The browser is killed 30 ms after the third queue's result shows:
  // the payout of every queue and the level reached are in the saved game after a restart.
  const levelProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'soulgate-level-'));
  const launchLevel = () => chromium.launchPersistentContext(levelProfile, { executablePath: browserPath, args: CHROMIUM_ARGS, ...PHONE_CONTEXT });
  let levelContext = await launchLevel();
  const levelLog = [];
  const player = levelContext.pages()[0] ?? (await levelContext.newPage());
  player.on('console', (m) => levelLog.push(m.text()));
  player.on('pageerror', (e) => check(false, `page error playing a level: ${e.message}`));
  const playerCdp = await levelContext.newCDPSession(player);
  await visit(player, url, levelLog);
  let earned = 0;
  for (const stage of [1, 2]) {
    await judgeQueue(playerCdp, player, `queue ${stage} of level 1`);
    earned += popupStars(await waitFor(player, `the result of queue ${stage}`, popupShown));
    await tapObject(playerCdp, player, 'UI/Canvas/Result/Next');
    await waitFor(player, `NEXT to close the result of queue ${stage}`, (s) => !popupShown(s), 5);
    const tappedAt = Date.now();
    let spread = true;
    while (Date.now() - tappedAt < 1000) {
      const s = await dump(player);
      spread &&= !shows(s, 'UI/Canvas/Rules') && !shows(s, 'UI/Canvas/Card');
      await sleep(100);
    }
    check(spread, `after NEXT on queue ${stage}, the next queue's rules stay spread and its card closed for a second`);
    if (stage === 2) {
      await tapObject(playerCdp, player, 'HouseAd/Close');
      await waitFor(player, 'the interstitial to close', (s) => !s.objects['HouseAd'].active, 5).catch((e) => check(false, e.message));
    }
    await waitFor(player, `queue ${stage + 1} to be ready`, readyForSwipe);
    await tap(playerCdp, ...SCREEN_CENTRE);
    await waitFor(player, 'a tap on the scene to open the card', (s) => shows(s, 'UI/Canvas/Card') && shows(s, 'UI/Canvas/Rules'), 5)
      .catch((e) => check(false, e.message));
  }
  await judgeQueue(playerCdp, player, 'queue 3 of level 1');
  // Watched from inside the page, frame by frame, so that the kill comes 30 ms after the popup shows.
  const lastStars = await (await player.waitForFunction(() => {
    const s = JSON.parse(Module.ccall('soulgate_page_dump', 'string', [], []));
    if (!(s.objects['UI/Canvas/Result']?.scale[0] > 0.99)) return false;
    return [1, 2, 3].filter((i) => s.objects[`UI/Canvas/Result/Stars/Star${i}`].components.find((c) => c.component === 'Image').sprite === 'ui/star_on').length;
  }, null, { polling: 'raf', timeout: 20000 })).jsonValue();
  // The payout is in localStorage at once, which Chromium writes to disk only seconds later; IndexedDB
  // keeps it once its transaction commits, which takes from a few to a few hundred milliseconds on a
  // busy machine. The kill comes 30 ms after that commit.
  const committing = Date.now();
  await player.evaluate(() => Module.soulgateStore.written());
  console.log(`the payout's save was committed ${Date.now() - committing} ms after the result showed`);
  await sleep(30);
  const levelClosed = new Promise((r) => levelContext.once('close', r));
  process.kill(childBrowserPid(levelProfile), 'SIGKILL');
  await levelClosed;
  earned += lastStars;
  levelContext = await launchLevel();
  const restarted = levelContext.pages()[0] ?? (await levelContext.newPage());
  await visit(restarted, url, levelLog);
  const kept = await restarted.evaluate((key) => JSON.parse(Module.soulgateStore.get(key) || '{}'), STORE_KEY);
  check(kept.Stars === earned && kept.Cash === 10 * earned && kept.Level === 2,
        `${earned} stars, ${10 * earned} cash and level 2 after a browser killed at the end of level 1: ${JSON.stringify(kept)}`);
  check(problems(levelLog).length === 0, `the game logged no problem playing a level: ${problems(levelLog).join(' | ')}`);
  await levelContext.close();
  fs.rmSync(levelProfile, { recursive: true, force: true });

  // The rating prompt shows at home once the first item is bought. Each star is tapped in a browser of
  // its own whose window.open only records: the fourth and fifth open the store page, once; the first
  // three thank the player and open nothing.
  for (const star of [1, 2, 3, 4, 5]) {
    const rating = await browser.newContext(PHONE_CONTEXT);
    await rating.addInitScript(([key]) => {
      localStorage.setItem(key, JSON.stringify({ Level: 2, FirstBuy: 1 }));
      window.opened = [];
      window.open = (...args) => (window.opened.push(args), null);
    }, [STORE_KEY]);
    const tab = await rating.newPage();
    tab.on('pageerror', (e) => check(false, `page error rating ${star}: ${e.message}`));
    const ratingCdp = await rating.newCDPSession(tab);
    await visit(tab, url, []);
    await tapObject(ratingCdp, tab, `RatePrompt/Stars/Star${star}`);
    const high = star >= 4;
    await waitFor(tab, `the prompt to ${high ? 'go' : 'close'} after star ${star}`,
                  (s) => (high ? !s.objects.RatePrompt : !s.objects.RatePrompt?.active), 10).catch((e) => check(false, e.message));
    await sleep(300);
    const opened = await tab.evaluate(() => window.opened);
    const right = high ? opened.length === 1 && opened[0][0] === SETTINGS.storePageUrl : opened.length === 0;
    check(right, `star ${star} opens ${high ? `${SETTINGS.storePageUrl} once` : 'nothing'}: ${JSON.stringify(opened)}`);
    await rating.close();
  }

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
  await swipe(refusedCdp, answers(state)[0]);
  await waitFor(refused, 'a verdict with storage refused', judged(state));
  const warning = await refused.evaluate(() => !document.getElementById('notice').hidden && document.getElementById('notice').textContent);
  check(warning && warning.includes('does not keep saved games'), `the page says progress will not be kept: ${warning}`);
  check(refusedLog.some((l) => l.includes('refuses to keep the saved game')), 'the game logs that the store was refused');
  await refusing.close();

  // A second tab of the same browser does not play on the same store: it says the game is open in
  // another tab and holds back; once the first tab is closed it starts, on what that tab saved.
  {
    const tabs = await browser.newContext(PHONE_CONTEXT);
    const line = (tab, text) => tab.waitForEvent('console', { predicate: (m) => m.text() === text, timeout: 30000 });
    const open = async (what) => {
      const tab = await tabs.newPage();
      tab.on('pageerror', (e) => check(false, `page error in the ${what} tab: ${e.message}`));
      return tab;
    };
    const storeOf = (tab) => tab.evaluate(() => Object.keys(localStorage).filter((k) => !k.endsWith(':stamp')).map((k) => localStorage.getItem(k)));
    const first = await open('first');
    await visit(first, url, []);
    const firstSaved = await storeOf(first);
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
    // The notice's dark box, rgba(40, 30, 50, 0.85) over the page's pale blue, across its top.
    const noticeShare = share(await shot(second, 'second-tab.png'), [63, 60, 81], 14, [0.05, 0.015, 0.95, 0.05]);
    check(noticeShare > 0.4, `the second tab shows the notice at its top (${(noticeShare * 100).toFixed(0)} % of it in the notice's colour)`);
    const secondFrame = line(second, 'soulgate: first frame');
    await first.close();
    await secondFrame;
    const after = await second.evaluate(() => ({
      notice: !document.getElementById('notice').hidden,
      scene: JSON.parse(Module.ccall('soulgate_page_dump', 'string', [], [])).scene,
    }));
    check(!after.notice, 'the notice goes once the second tab plays');
    check(after.scene === 1, `the second tab goes on from the first tab's store, at the gate of level 1: scene ${after.scene}`);
    check(JSON.stringify(await storeOf(second)) === JSON.stringify(firstSaved) && firstSaved.length === 1,
          `one store, as the first tab left it: ${JSON.stringify(firstSaved)}`);
    await tabs.close();
  }

  // A phone on slow 4G with a slow CPU: the loading screen and its progress bar are up before the first
  // frame, and the bar fills as the files come.
  {
    const slow = await browser.newContext(PHONE_CONTEXT);
    const tab = await slow.newPage();
    tab.on('pageerror', (e) => check(false, `page error on slow 4G: ${e.message}`));
    const slowCdp = await slow.newCDPSession(tab);
    await slowCdp.send('Network.enable');
    await slowCdp.send('Network.emulateNetworkConditions', SLOW_4G);
    await slowCdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const firstFrame = tab.waitForEvent('console', { predicate: (m) => m.text() === 'soulgate: first frame', timeout: 60000 });
    await tab.goto(url, { waitUntil: 'commit' });
    // The bar's gold fill, partly there, while the game is not yet drawn.
    let seen = null;
    for (let tries = 0; tries < 100 && !seen; ++tries) {
      await sleep(100);
      const bar = await tab.evaluate(() => {
        const loading = document.getElementById('loading');
        const fill = document.getElementById('fill');
        return loading && !loading.hidden && fill ? { percent: parseFloat(fill.style.width) || 0, framed: performance.getEntriesByName('soulgate-first-frame').length > 0 } : null;
      }).catch(() => null);
      if (bar && bar.percent > 5 && bar.percent < 100 && !bar.framed) seen = bar;
    }
    check(seen, 'on slow 4G the loading screen shows its bar filling before the first frame');
    if (seen) {
      const picture = await shot(tab, 'loading.png');
      check(share(picture, [244, 196, 58], 20, [0.1, 0.4, 0.9, 0.6]) > 0.002, "the loading screen's bar shows its gold fill");
    }
    check(await firstFrame.then(() => true, () => false), 'on slow 4G the first frame comes');
    await slow.close();
  }

  // A download that fails shows why, with Retry; a tap on Retry asks again and the game starts.
  {
    const failing = await browser.newContext(PHONE_CONTEXT);
    let refused = 0;
    await failing.route('**/soulgate.data', (route) => (refused++ === 0 ? route.fulfill({ status: 503, body: 'busy' }) : route.continue()));
    const tab = await failing.newPage();
    tab.on('pageerror', (e) => check(false, `page error with a failed download: ${e.message}`));
    const failingCdp = await failing.newCDPSession(tab);
    await tab.goto(url);
    const retry = await tab.waitForSelector('#retry:not([hidden])', { timeout: 20000 }).catch(() => null);
    check(retry, 'a failed download shows Retry');
    if (retry) {
      const why = await tab.evaluate(() => document.getElementById('line').textContent);
      check(why.includes('soulgate.data') && why.includes('503'), `the loading screen says which file failed: ${why}`);
      await shot(tab, 'retry.png');
      const box = await retry.boundingBox();
      const firstFrame = tab.waitForEvent('console', { predicate: (m) => m.text() === 'soulgate: first frame', timeout: 30000 });
      await tap(failingCdp, box.x + box.width / 2, box.y + box.height / 2);
      check(await firstFrame.then(() => true, () => false), 'a tap on Retry downloads the file again and the game starts');
      check(refused === 2, `Retry asked for the file once more: ${refused} requests`);
    }
    await failing.close();
  }

  // What a first visit takes over the wire from tools/webserve.py with brotli: at most 2.0 MB, the code
  // and the data brotli-compressed (the page's fetches and the service worker's copies both counted).
  {
    const fresh = await browser.newContext(PHONE_CONTEXT);
    const tab = await fresh.newPage();
    const encodings = {};
    tab.on('response', async (r) => {
      const name = new URL(r.url()).pathname.split('/').pop();
      if (['soulgate.wasm', 'soulgate.data'].includes(name)) encodings[name] = (await r.allHeaders())['content-encoding'];
    });
    const allIn = tab.waitForEvent('console', { predicate: (m) => m.text() === 'soulgate: all files in', timeout: 60000 });
    await tab.goto(url);
    await allIn;
    const worker = await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await sleep(3000);  // the worker's copies
    // Counted as the compressed bodies that came over the network (Chromium's transferSize adds a fixed
    // 300 bytes a response for headers it does not measure).
    const sizes = (entries) => entries.reduce((sum, e) => [sum[0] + (e.transferSize > 0 ? e.encodedBodySize : 0), sum[1] + e.transferSize], [0, 0]);
    const [pageBytes, pageTransfer] = await tab.evaluate(`(${sizes})([...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')])`);
    const sw = fresh.serviceWorkers()[0];
    const [workerBytes, workerTransfer] = sw ? await sw.evaluate(`(${sizes})(performance.getEntriesByType('resource'))`) : [0, 0];
    const total = pageBytes + workerBytes;
    console.log(`a first visit transferred ${(total / 1e6).toFixed(3)} MB of content (page ${(pageBytes / 1e6).toFixed(3)}, service worker ` +
      `${(workerBytes / 1e6).toFixed(3)}); ${((pageTransfer + workerTransfer) / 1e6).toFixed(3)} MB with Chromium's header estimate`);
    check(worker, 'the first visit installs the service worker');
    check(total > 0.5e6 && total <= 2.0e6, `a first visit transfers at most 2.0 MB: ${total} bytes`);
    check(encodings['soulgate.wasm'] === 'br' && encodings['soulgate.data'] === 'br', `the code and the data come brotli-compressed: ${JSON.stringify(encodings)}`);
    await fresh.close();
  }

  // A version served after a visit: the next visit finds it and offers it, and the start after that runs
  // it. (The site is copied, and the copy changed into a new version: a page script line and the
  // service worker's version.) And one whose worker never takes over when asked: the start that finds it
  // waiting still shows its first frame, on the version it has, within seconds, never a loading screen
  // for good.
  const versionCases = [
    { name: 'a new version', worker: (text) => text, runsNext: true },
    { name: 'a new version that never takes over', worker: (text) => text.replace('self.skipWaiting();', 'void 0;'), runsNext: false },
  ];
  for (const version of versionCases) {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'soulgate-site-'));
    fs.cpSync(site, copy, { recursive: true });
    const { child: versionServer, url: versionUrl } = await startServer(copy);
    const versions = await browser.newContext(PHONE_CONTEXT);
    try {
      const tab = await versions.newPage();
      tab.on('pageerror', (e) => check(false, `page error updating to ${version.name}: ${e.message}`));
      const said = [];
      tab.on('console', (m) => said.push(m.text()));
      const line = (text, seconds = 60) => tab.waitForEvent('console', { predicate: (m) => m.text() === text, timeout: seconds * 1000 });
      let allIn = line('soulgate: all files in');
      await tab.goto(versionUrl);
      await allIn;
      await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      const pageFile = path.join(copy, 'page.js');
      const sha256 = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');
      const oldHash = sha256(pageFile);
      fs.appendFileSync(pageFile, "\nwindow.soulgateVersion = 'next';\n");
      const worker = path.join(copy, 'sw.js');
      const workerText = fs.readFileSync(worker, 'utf8');
      check(workerText.includes('self.skipWaiting();'), 'the service worker takes over when asked');
      fs.writeFileSync(worker, version.worker(workerText).replace(/const CACHE = 'soulgate-[^']*'/, "const CACHE = 'soulgate-next'")
        .replace(oldHash, sha256(pageFile)));
      allIn = line('soulgate: all files in');
      await tab.goto(versionUrl);
      await allIn;
      // The browser's own check on the navigation may have found it in time for this start; otherwise the
      // page's check after the first frame does, and the page offers it.
      const runsNext = () => tab.evaluate(() => window.soulgateVersion === 'next');
      if (version.runsNext && (await runsNext())) continue;
      // (Chromium holds a check asked for right after an install back for up to a minute.)
      const offered = await tab.waitForSelector('#reload', { timeout: 120000 }).catch(() => null);
      check(offered && (await offered.textContent()) === 'A new version is ready: Reload', `a visit that finds ${version.name} offers it`);
      if (version.runsNext) await shot(tab, 'new-version.png');
      const firstFrame = line('soulgate: first frame', 60);
      await tab.goto(versionUrl);
      const started = await firstFrame.then(() => true, () => false);
      const shown = started ? '' : await tab.evaluate(() => document.body.innerText).catch((e) => e.message);
      check(started, `the start that finds ${version.name} waiting shows its first frame; the page shows ${JSON.stringify(shown)}; ` +
        `its last lines: ${JSON.stringify(said.slice(-12))}`);
      if (started) check((await runsNext()) === version.runsNext, `${version.name} ${version.runsNext ? 'runs' : 'does not run'} by the next start`);
      if (!version.runsNext) {
        check(said.includes('soulgate: the new version did not take over in time; it is taken at the next start'), 'the page says it starts on the version it has');
      }
    } finally {
      await versions.close();
      versionServer.kill();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  }

  // A second visit with the network gone: the service worker starts the game from its cache. The tab
  // that played goes first: a second tab would wait for it.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.close();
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
