#!/usr/bin/env node
// Spot Five in headless Chromium, from the web build's static files served on 127.0.0.1:
// at each screen size a whole first game to a win played by a QA script whose touches are
// real ones, sent through the DevTools protocol; a reload, after which the progress is still
// there; screenshots of the main menu, a game and the win view; and the figures of the start
// (download sizes, times to the main menu, frame times while zooming).
//
//   node web_test.js [SITE] [OUT]    SITE: build-web/ (default), OUT: where the pictures go
// Exit 0: passed; 77: skipped (no web build, no browser, no puppeteer-core); 1: failed.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const SKIP = 77;
const repo = path.resolve(__dirname, '..', '..');
const site = path.resolve(process.argv[2] || path.join(repo, 'build-web'));
const out = path.resolve(process.argv[3] || path.join(site, '..', 'build-web-test'));
const browserPath = process.env.SPOT_CHROMIUM || '/usr/bin/chromium';
const viewports = [
  {name: '720x1280', width: 720, height: 1280},
  {name: '390x844', width: 390, height: 844},
  {name: '844x390', width: 844, height: 390},
];

function skip(why) {
  console.log('SKIP: ' + why);
  process.exit(SKIP);
}

if (!fs.existsSync(path.join(site, 'spotfive.wasm')))
  skip('no web build in ' + site + ' (scripts/web.sh makes it; scripts/test.sh --web runs this test)');
if (!fs.existsSync(browserPath)) skip('no browser at ' + browserPath + ' (scripts/web.sh installs chromium)');
let puppeteer;
try {
  puppeteer = require('puppeteer-core');
} catch (e) {
  skip('puppeteer-core is not installed: PUPPETEER_SKIP_DOWNLOAD=1 npm ci in ' + __dirname);
}

// ---- the static files, and the QA scripts under /qa/
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.jpg': 'image/jpeg', '.png': 'image/png',
  '.ttf': 'font/ttf', '.ttc': 'font/collection', '.qa': 'text/plain; charset=utf-8',
};
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = decodeURIComponent(url.pathname);
    const root = file.startsWith('/qa/') ? __dirname : site;
    if (file === '/') file = '/index.html';
    const full = path.join(root, path.normalize(file));
    if (!full.startsWith(root) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(full)] || 'application/octet-stream',
                        'Cache-Control': 'max-age=3600'});
    fs.createReadStream(full).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
}
const kb = (n) => (n / 1024).toFixed(0) + ' KiB';
const ms = (n) => (n === undefined ? '-' : n.toFixed(0) + ' ms');

// ---- one page driven through the DevTools protocol
async function openPage(context, viewport, failures) {
  const page = await context.newPage();
  await page.setViewport({width: viewport.width, height: viewport.height, deviceScaleFactor: 1,
                          isMobile: true, hasTouch: true});
  const cdp = await page.createCDPSession();
  const problems = [];
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  // The game's log comes out on the console; an exception entry there fails the test (errors
  // the script did not expect fail it through the script).
  page.on('console', (m) => {
    if (/^\[exception/.test(m.text())) problems.push('console: ' + m.text());
    if (process.env.SPOT_WEB_TEST_LOG) console.log('  | ' + m.text());
  });
  const fetched = [];  // files the page asked for, with the time since its start
  page.on('requestfinished', (r) => fetched.push({url: r.url(), at: Date.now()}));
  // What the game posts for the test: real touches and keys to send, screenshots to take. One
  // at a time, in order.
  let chain = Promise.resolve();
  await page.exposeFunction('spotDriver', (kind, json) => {
    const msg = JSON.parse(json);
    chain = chain.then(async () => {
      if (kind === 'touch') {
        await cdp.send('Input.dispatchTouchEvent', {
          type: msg.type, touchPoints: msg.points.map((p) => ({x: p.x, y: p.y, id: p.id})),
        });
      } else if (kind === 'key') {
        const k = await page.evaluate((name) => window.spotfive.keyOf(name), msg.key);
        for (const type of ['keyDown', 'keyUp'])
          await cdp.send('Input.dispatchKeyEvent', {type, key: k.key, code: k.code,
                                                    windowsVirtualKeyCode: k.keyCode});
      } else if (kind === 'screenshot') {
        const file = path.join(out, viewport.name + '-' + path.basename(msg.file));
        await page.screenshot({path: file});
        console.log('  screenshot ' + path.relative(process.cwd(), file));
      }
    }).catch((e) => failures.push(viewport.name + ': driver: ' + e.message));
  });
  return {page, problems, fetched};
}

async function runScript(opened, base, script, timeout) {
  const {page} = opened;
  const started = Date.now();
  await page.goto(base + '/index.html?script=qa/' + script, {waitUntil: 'load'});
  await page.waitForFunction(() => window.spotfive && window.spotfive.scriptResult,
                             {timeout, polling: 100});
  const result = await page.evaluate(() => window.spotfive.scriptResult);
  const marks = await page.evaluate(() => window.spotfive.marks);
  return {result, marks, started};
}

async function main() {
  fs.mkdirSync(out, {recursive: true});
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port;
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const failures = [];
  const figures = [];
  try {
    for (const viewport of viewports) {
      console.log(viewport.name + ':');
      const context = await browser.createBrowserContext();  // cold: no cache, no saved data
      const opened = await openPage(context, viewport, failures);
      const cold = await runScript(opened, base, 'web_win.qa', 180000);
      if (cold.result.code !== 0)
        failures.push(viewport.name + ': the game to a win failed: ' + cold.result.problems);
      // The store's flushes reach the browser's storage before the page goes.
      await opened.page.waitForFunction(() => window.spotfive.syncs > 0 && window.spotfive.storageIdle(),
                                        {timeout: 10000});
      const frames = await opened.page.evaluate(() => {
        Module.ccall('spot_frame_report', null, [], []);
        return window.spotfive.frames;
      });
      const beforeMenu = opened.fetched.filter((f) => f.at <= cold.started + (cold.marks.mainMenu || 1e12));
      // The picture the second script saves "to the gallery" is offered as a download.
      const downloads = path.join(out, 'downloads-' + viewport.name);
      fs.rmSync(downloads, {recursive: true, force: true});
      fs.mkdirSync(downloads, {recursive: true});
      const browserSession = await browser.target().createCDPSession();
      await browserSession.send('Browser.setDownloadBehavior', {
        behavior: 'allow', downloadPath: downloads, browserContextId: context.id,
      });
      const warm = await runScript(opened, base, 'web_progress.qa', 60000);
      if (warm.result.code !== 0)
        failures.push(viewport.name + ': the progress after a reload: ' + warm.result.problems);
      const picture = path.join(downloads, 'vok_level_2.jpg');
      for (let i = 0; i < 50 && !fs.existsSync(picture); i++) await new Promise((r) => setTimeout(r, 100));
      const bytes = fs.existsSync(picture) ? fs.readFileSync(picture) : Buffer.alloc(0);
      if (bytes.length < 1000 || bytes[0] !== 0xff || bytes[1] !== 0xd8)
        failures.push(viewport.name + ': no JPEG download of the saved picture in ' + downloads +
                      ' (found: ' + fs.readdirSync(downloads).join(', ') + ')');
      if (viewport === viewports[0]) {
        // The page hidden while a game runs (the page's own visibilitychange, as the browser
        // sends it when the tab goes to the background) pauses the game.
        const hidden = opened.page.goto(base + '/index.html?script=qa/web_hidden.qa');
        await hidden;
        await opened.page.waitForFunction(() => window.spotfive.state === 'Game', {timeout: 60000});
        await new Promise((r) => setTimeout(r, 1500));
        await opened.page.evaluate(() => {
          Object.defineProperty(document, 'visibilityState', {get: () => 'hidden', configurable: true});
          document.dispatchEvent(new Event('visibilitychange'));
        });
        await opened.page.waitForFunction(() => window.spotfive.scriptResult, {timeout: 60000});
        const result = await opened.page.evaluate(() => window.spotfive.scriptResult);
        if (result.code !== 0) failures.push(viewport.name + ': the hidden page did not pause the game: ' + result.problems);
      }
      for (const p of opened.problems) failures.push(viewport.name + ': ' + p);
      figures.push({viewport: viewport.name, cold: cold.marks, warm: warm.marks, frames,
                    beforeMenu: beforeMenu.map((f) => f.url)});
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }

  // ---- figures
  const file = (n) => path.join(site, n);
  const wasm = fs.statSync(file('spotfive.wasm')).size;
  console.log('\nfigures:');
  console.log('  wasm ' + kb(wasm) + ' raw, ' + kb(gzipSize(file('spotfive.wasm'))) + ' gzip');
  const first = figures[0];
  if (first) {
    const seen = new Set();
    let total = 0;
    for (const url of first.beforeMenu) {
      const name = new URL(url).pathname.replace(/^\//, '') || 'index.html';
      if (seen.has(name) || name.startsWith('qa/') || !fs.existsSync(file(name))) continue;
      seen.add(name);
      total += gzipSize(file(name));
    }
    console.log('  downloaded before the main menu: ' + kb(total) + ' gzip (' + [...seen].join(', ') + ')');
  }
  for (const f of figures) {
    console.log('  ' + f.viewport + ': cold first frame ' + ms(f.cold.firstFrame) + ', game scene ' +
                ms(f.cold.gameScene) + ', main menu ' + ms(f.cold.mainMenu) + '; warm ' +
                ms(f.warm.firstFrame) + ', ' + ms(f.warm.gameScene) + ', ' + ms(f.warm.mainMenu));
    const p = f.frames && f.frames.pinching;
    const a = f.frames && f.frames.all;
    if (p && a)
      console.log('    frame work: all ' + a.frames + ' frames mean ' + (a.meanMs || 0).toFixed(2) +
                  ' ms, p95 ' + (a.p95Ms || 0).toFixed(2) + ' ms; while zooming ' + p.frames +
                  ' frames mean ' + (p.meanMs || 0).toFixed(2) + ' ms, p95 ' + (p.p95Ms || 0).toFixed(2) +
                  ' ms, worst ' + (p.worstMs || 0).toFixed(2) + ' ms');
  }
  if (failures.length) {
    console.log('\nFAILED:\n  ' + failures.join('\n  '));
    process.exit(1);
  }
  console.log('\npassed');
}

main().catch((e) => {
  console.log('FAILED: ' + (e.stack || e));
  process.exit(1);
});
