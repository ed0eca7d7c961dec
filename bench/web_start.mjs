// How fast the web build starts in headless Chromium on a phone-sized screen: for each of N fresh
// browser profiles, the time from the page's navigation to the runtime being ready and to the end of
// the game's first frame, on the first (cold) visit and on a reload; then, for fewer fresh profiles, a
// cold visit over an emulated slow 4G link (1.6 Mbit/s, 150 ms round trip) with the CPU slowed 4x, as
// a cheap phone on a poor network: the first paint of the page (the loading screen), the first frame,
// the bytes on the wire before it and for the whole visit. Prints the median and the range.
// A benchmark, run by hand after tools/test (which builds the site and installs playwright-core):
//   node bench/web_start.mjs [RUNS] [SLOW_RUNS]
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const runs = Number(process.argv[2] || 5);
const slowRuns = Number(process.argv[3] || Math.min(runs, 3));
const { chromium } = createRequire(path.join(repo, 'build/test/web-test/node_modules/x.js'))('playwright-core');

const server = spawn('python3', [path.join(repo, 'tools/webserve.py'), path.join(repo, 'build/web/site'), '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
const url = await new Promise((resolve) => {
  let text = '';
  server.stdout.on('data', (chunk) => {
    text += chunk;
    const m = text.match(/serving (http:\/\/\S+)/);
    if (m) resolve(m[1]);
  });
});

// Named with the figures: Chromium without a GPU keeps WebGL only through SwiftShader.
const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const PHONE_CONTEXT = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
// Slow 4G as the figures name it: bytes a second down and up, and the round trip in milliseconds.
const SLOW_4G = { offline: false, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8, latency: 150 };
const CPU_SLOWDOWN = 4;

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
const marks = (page) => page.evaluate(() => Object.fromEntries(
  [...performance.getEntriesByType('mark'), ...performance.getEntriesByType('paint')].map((m) => [m.name, m.startTime])));
async function load(page) {
  const first = page.waitForEvent('console', { predicate: (m) => m.text() === 'soulgate: first frame', timeout: 60000 });
  await page.goto(url);
  await first;
  return marks(page);
}

const times = { cold: { ready: [], frame: [] }, reload: { ready: [], frame: [] } };
for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext(PHONE_CONTEXT);
  const page = await context.newPage();
  for (const kind of ['cold', 'reload']) {
    const m = await load(page);
    times[kind].ready.push(m['soulgate-runtime-ready']);
    times[kind].frame.push(m['soulgate-first-frame']);
    await page.waitForTimeout(1500);  // the service worker settles
  }
  await context.close();
}

const slow = { paint: [], frame: [], before: [], total: [] };
for (let i = 0; i < slowRuns; ++i) {
  const context = await browser.newContext(PHONE_CONTEXT);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  // What each response took on the wire, and whether it was done before the first frame (the
  // protocol's events come in order).
  const finished = [];
  let framed = false;
  cdp.on('Network.loadingFinished', (e) => finished.push({ before: !framed, bytes: e.encodedDataLength }));
  cdp.on('Runtime.consoleAPICalled', (e) => {
    if (e.args[0]?.value === 'soulgate: first frame') framed = true;
  });
  await cdp.send('Runtime.enable');
  const m = await load(page);
  // The rest of the visit: what comes after the first frame, and the service worker's copies.
  await page.waitForTimeout(15000);
  slow.paint.push(m['first-paint'] ?? NaN);
  slow.frame.push(m['soulgate-first-frame']);
  slow.before.push(finished.filter((f) => f.before).reduce((sum, f) => sum + f.bytes, 0));
  slow.total.push(finished.reduce((sum, f) => sum + f.bytes, 0));
  await context.close();
}
await browser.close();
server.kill();

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs, digits = 0) => `${median(xs).toFixed(digits)} (${Math.min(...xs).toFixed(digits)}-${Math.max(...xs).toFixed(digits)})`;
for (const kind of ['cold', 'reload']) {
  const { ready, frame } = times[kind];
  console.log(`${kind.padEnd(6)} runtime ready ${range(ready)} ms, first frame ${range(frame)} ms, ${runs} runs`);
}
if (slowRuns > 0) {
  const mb = (xs) => xs.map((x) => x / 1e6);
  console.log(`slow 4G, CPU ${CPU_SLOWDOWN}x: first paint ${range(slow.paint)} ms, first frame ${range(slow.frame)} ms, ` +
    `${range(mb(slow.before), 3)} MB on the wire before it, ${range(mb(slow.total), 3)} MB in the visit, ${slowRuns} runs`);
}
