// How much main-thread work a gate frame costs in headless Chromium on a phone-sized screen (412 x 915
// CSS pixels at a device pixel ratio of 2.625): the time each of the page's animation-frame callbacks
// runs, which is where the browser calls the game's frame. For a fresh visit, which opens the gate, it
// reports the first frame (the longest frame up to the first picture shown: in a browser the first
// frame's step and its drawing, where the gate's first pictures and texts are made, go in two), the
// longest frame until the queue waits (the one that ends the intro draws the whole gate for the first
// time) and, once the intro is over and the queue waits, the median, 95th percentile and worst of a few
// seconds of frames.
// Each run goes once as the machine is and once with the CPU throttled 4x, as a mid-range phone is
// slower than this machine. With --profile NAME it also writes CPU profiles (for Chromium's DevTools) of
// the first throttled run: NAME-first.cpuprofile from the navigation to the first frame's end, and
// NAME-waiting.cpuprofile of the frames while the queue waits.
// A benchmark, run by hand after tools/test (which builds the site and installs playwright-core):
//   node bench/web_frames.mjs [--runs N] [--seconds S] [--site DIR] [--profile NAME]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const options = { runs: '3', seconds: '5', site: path.join(repo, 'build/web/site') };
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const runs = Number(options.runs);
const seconds = Number(options.seconds);
const { chromium } = createRequire(path.join(repo, 'build/test/web-test/node_modules/x.js'))('playwright-core');

const server = spawn('python3', [path.join(repo, 'tools/webserve.py'), options.site, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
const url = await new Promise((resolve, reject) => {
  let text = '';
  server.stdout.on('data', (chunk) => {
    text += chunk;
    const m = text.match(/serving (http:\/\/\S+)/);
    if (m) resolve(m[1]);
  });
  server.on('exit', (code) => reject(new Error(`the server ended (${code}) before it listened`)));
});

// Every animation-frame callback of the page, timed on the main thread; the page's own script and the
// game's runtime ask for them through this.
function timeFrames() {
  window.soulgateFrames = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      const start = performance.now();
      try {
        callback(time);
      } finally {
        window.soulgateFrames.push({ at: start, ms: performance.now() - start });
      }
    });
}

// The gate's intro is over and the queue waits for a verdict (as the browser test reads it).
const comp = (state, object, component) => state.objects[object]?.components.find((c) => c.component === component);
const waiting = (state) => comp(state, 'Swipe', 'Swipe')?.enabled && comp(state, 'Queue', 'CharacterTurn')?.next;

const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });

async function run(throttle, profile) {
  const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true });
  await context.addInitScript(timeFrames);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  const startProfile = async () => {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await cdp.send('Profiler.start');
  };
  const stopProfile = async (part) => fs.writeFileSync(`${profile}-${part}.cpuprofile`, JSON.stringify((await cdp.send('Profiler.stop')).profile));
  if (profile) await startProfile();
  const first = page.waitForEvent('console', { predicate: (m) => m.text() === 'soulgate: first frame', timeout: 60000 });
  await page.goto(url);
  await first;
  if (profile) await stopProfile('first');
  const firstFrame = await page.evaluate(() => window.soulgateFrames.reduce((worst, f) => Math.max(worst, f.ms), 0));
  const deadline = Date.now() + 60000;
  for (;;) {
    const state = JSON.parse(await page.evaluate(() => Module.ccall('soulgate_page_dump', 'string', [], [])));
    if (waiting(state)) break;
    if (Date.now() > deadline) throw new Error('the gate never waited for a verdict');
    await page.waitForTimeout(250);
  }
  const untilWaiting = await page.evaluate(() => window.soulgateFrames.reduce((worst, f) => Math.max(worst, f.ms), 0));
  await page.waitForTimeout(500);  // the queue settles
  if (profile) await startProfile();
  const from = await page.evaluate(() => performance.now());
  await page.waitForTimeout(seconds * 1000);
  const frames = await page.evaluate((t) => window.soulgateFrames.filter((f) => f.at >= t).map((f) => f.ms), from);
  if (profile) await stopProfile('waiting');
  await context.close();
  return { firstFrame, untilWaiting, frames };
}

const quantile = (xs, q) => {
  const sorted = [...xs].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
// The median of the runs' figures and their range.
const spread = (xs) => `${quantile(xs, 0.5).toFixed(0)} ms (${Math.min(...xs).toFixed(0)}-${Math.max(...xs).toFixed(0)})`;
try {
  for (const throttle of [1, 4]) {
    const firsts = [], untilWaitings = [], all = [];
    let frameCount = 0;
    for (let i = 0; i < runs; ++i) {
      const { firstFrame, untilWaiting, frames } = await run(throttle, throttle === 4 && i === 0 ? options.profile : undefined);
      firsts.push(firstFrame);
      untilWaitings.push(untilWaiting);
      all.push(...frames);
      frameCount += frames.length;
    }
    const label = throttle === 1 ? 'unthrottled ' : `CPU ${throttle}x slower`;
    console.log(`${label}: gate frame p50 ${quantile(all, 0.5).toFixed(1)} ms, p95 ${quantile(all, 0.95).toFixed(1)} ms, ` +
      `worst ${Math.max(...all).toFixed(1)} ms (${frameCount} frames over ${runs} runs of ${seconds} s); ` +
      `first gate frame ${spread(firsts)}; longest frame until the queue waits ${spread(untilWaitings)}`);
  }
} finally {
  await browser.close();
  server.kill();
}
