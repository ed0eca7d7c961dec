// Takes the install dialog's pictures of the game (web/screenshot-gate.png, web/screenshot-home.png,
// 540 x 1200) from the built site in headless Chromium: the gate once its intro is over, and home for a
// player past level 1 once its first-visit tutorial is closed. Run by hand after tools/web when the
// scenes change look:
//   node tools/webshots.mjs [SITE_DIR]
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = process.argv[2] || path.join(repo, 'build/web/site');
const { chromium } = createRequire(path.join(repo, 'build/test/web-test/node_modules/x.js'))('playwright-core');
const server = spawn('python3', [path.join(repo, 'tools/webserve.py'), site, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
const url = await new Promise((resolve) => {
  let text = '';
  server.stdout.on('data', (chunk) => {
    text += chunk;
    const m = text.match(/serving (http:\/\/\S+)/);
    if (m) resolve(m[1]);
  });
});
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader'] });
const STORE_KEY = 'soulgate:/home/web_user/.local/share/soulgate/prefs.json';
async function take(name, level, settle) {
  const context = await browser.newContext({ viewport: { width: 360, height: 800 }, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true });
  if (level > 1) await context.addInitScript(([key, l]) => localStorage.setItem(key, JSON.stringify({ Level: l })), [STORE_KEY, level]);
  const page = await context.newPage();
  const first = page.waitForEvent('console', { predicate: (m) => m.text() === 'soulgate: first frame', timeout: 60000 });
  await page.goto(url);
  await first;
  await settle(page, await context.newCDPSession(page));
  await page.screenshot({ path: path.join(repo, 'web', `screenshot-${name}.png`) });
  await context.close();
}
const tap = async (cdp, x, y) => {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
};
await take('gate', 1, (page) => page.waitForTimeout(9000));
await take('home', 2, async (page, cdp) => {
  await page.waitForTimeout(2000);
  await tap(cdp, 180, 400);  // closes the first visit's tutorial
  await page.waitForTimeout(2000);
});
await browser.close();
server.kill();
