// How fast the web build starts in headless Chromium on a phone-sized screen: for each of N fresh
// browser profiles, the time from the page's navigation to the runtime being ready and to the end of
// the game's first frame, on the first (cold) visit and on a reload. Prints the median and the range.
// A benchmark, run by hand after tools/test (which builds the site and installs playwright-core):
//   node bench/web_start.mjs [RUNS]
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const runs = Number(process.argv[2] || 5);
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

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
const times = { cold: { ready: [], frame: [] }, reload: { ready: [], frame: [] } };
async function load(page, kind) {
  const first = page.waitForEvent('console', { predicate: (m) => m.text() === 'soulgate: first frame', timeout: 30000 });
  await page.goto(url);
  await first;
  const marks = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime])));
  times[kind].ready.push(marks['soulgate-runtime-ready']);
  times[kind].frame.push(marks['soulgate-first-frame']);
}
for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await load(page, 'cold');
  await page.waitForTimeout(1500);  // the service worker settles
  await load(page, 'reload');
  await context.close();
}
await browser.close();
server.kill();

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
for (const kind of ['cold', 'reload']) {
  const { ready, frame } = times[kind];
  console.log(`${kind.padEnd(6)} runtime ready ${median(ready).toFixed(0)} ms (${Math.min(...ready).toFixed(0)}-${Math.max(...ready).toFixed(0)}), ` +
    `first frame ${median(frame).toFixed(0)} ms (${Math.min(...frame).toFixed(0)}-${Math.max(...frame).toFixed(0)}), ${runs} runs`);
}
