#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Spot Five in headless Chromium, from the web build's static files served on 127.0.0.1:
// at each screen size a whole first game to a win played by a QA script whose touches are
// real ones, sent through the DevTools protocol; a reload, after which the progress is still
// there; screenshots of the main menu, a game and the win view; and the figures of the start
// (download sizes, times to the main menu, frame times while zooming).
//
//   node web_test.js [SITE] [OUT]    SITE: build-web/ (default), OUT: where the pictures go
// Exit 0: passed; 77: skipped (no web build, no browser, no puppeteer-core); 1: failed.
'use strict';

const {spawn} = require('child_process');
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
  {name: '390x844', width: 390, height: 844, dpr: 3},  // a phone's screen
  {name: '844x390', width: 844, height: 390},
];

function skip(why) {
  console.log('SKIP: ' + why);
  process.exit(SKIP);
}

// The build's files carry their contents' hash: spotfive.<hash>.wasm.
const built = (ext) => (fs.existsSync(site) ? fs.readdirSync(site) : [])
  .find((n) => new RegExp('^spotfive\\.[0-9a-f]{12}\\.' + ext + '$').test(n));
if (!fs.existsSync(path.join(site, 'index.html')) || !built('wasm'))
  skip('no web build in ' + site + ' (scripts/web.sh makes it; scripts/test.sh --web runs this test)');
if (!fs.existsSync(browserPath)) skip('no browser at ' + browserPath + ' (scripts/web.sh installs chromium)');
let puppeteer;
try {
  puppeteer = require('puppeteer-core');
} catch (e) {
  skip('puppeteer-core is not installed: PUPPETEER_SKIP_DOWNLOAD=1 npm ci in ' + __dirname);
}

// ---- the site through the project's own server (scripts/web-serve.py: compressed copies, cache
// headers), with the QA scripts under /qa/. The server is a child process; close() ends it.
function serve() {
  const child = spawn(process.env.SPOT_PYTHON || 'python3',
                      [path.join(repo, 'scripts', 'web-serve.py'), '--site', site, '--port', '0', '--quiet',
                       '--mount', '/qa/=' + path.join(__dirname, 'qa')],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let text = '';
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error('scripts/web-serve.py ended (' + code + '): ' + text)));
    child.stdout.on('data', (d) => {
      text += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve({address: () => ({port: Number(m[1])}), close: () => child.kill()});
    });
  });
}

// The splash stays three seconds before the main menu, however fast the start.
const kSplashMs = 3000;
// At most this much goes over the network before the main menu shows.
const kMenuBytesGoal = 2 * 1000 * 1000;

// What went over the network before the main menu: the page's own resource timing (bytes on
// the wire, headers included), by file, with the coding the server chose.
async function transferBeforeMenu(page) {
  const files = await page.evaluate(() => {
    const menu = window.spotfive.marks.mainMenu || Infinity;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.filter((e) => e.responseEnd <= menu && e.transferSize > 0).map((e) => ({
      name: new URL(e.name).pathname.replace(/^\//, '') || 'index.html', bytes: e.transferSize,
      body: e.encodedBodySize, plain: e.decodedBodySize,
    }));
  });
  for (const f of files) {
    const on = path.join(site, f.name);
    f.coding = fs.existsSync(on + '.br') && f.body === fs.statSync(on + '.br').size ? 'br'
      : fs.existsSync(on + '.gz') && f.body === fs.statSync(on + '.gz').size ? 'gzip' : '';
  }
  return {bytes: files.reduce((n, f) => n + f.bytes, 0), files};
}

function gzipOrPlain(name) {
  const on = path.join(site, name.startsWith('qa/') ? '' : name);
  if (fs.existsSync(on + '.gz')) return fs.statSync(on + '.gz').size;
  return fs.existsSync(on) && fs.statSync(on).isFile() ? fs.statSync(on).size : 0;
}

// What a host must do, as scripts/web-serve.py does it: the compressed copy the browser accepts
// with its coding, a year's caching for hashed names and none for the page, 304 for a file
// unchanged, nothing outside the site.
async function hostingHeaders(base, failures) {
  const get = (file, headers) => new Promise((resolve, reject) => {
    http.get(base + file, {headers}, (res) => {
      res.resume();
      res.on('end', () => resolve(res));
    }).on('error', reject);
  });
  const wasm = '/' + built('wasm');
  const cases = [
    [wasm, {'accept-encoding': 'gzip, deflate, br'}, 200, {'content-encoding': 'br', 'content-type': 'application/wasm',
                                                            'cache-control': /immutable/, vary: 'Accept-Encoding'}],
    [wasm, {'accept-encoding': 'gzip'}, 200, {'content-encoding': 'gzip'}],
    [wasm, {}, 200, {'content-encoding': undefined}],
    ['/index.html', {'accept-encoding': 'br'}, 200, {'content-encoding': 'br', 'cache-control': 'no-cache'}],
    ['/', {}, 200, {'content-type': /text\/html/}],
    ['/manifest.webmanifest', {}, 200, {'content-type': 'application/manifest+json'}],
    ['/assets/levels/level_1_a.jpg', {'accept-encoding': 'br'}, 200, {'content-encoding': undefined, 'cache-control': 'no-cache'}],
    ['/../CMakeLists.txt', {}, 404, {}],
    ['/%2e%2e/CMakeLists.txt', {}, 404, {}],
    ['/no-such-file', {}, 404, {}],
  ];
  for (const [file, headers, status, want] of cases) {
    const res = await get(file, headers);
    const wrong = Object.entries(want).filter(([k, v]) => v instanceof RegExp ? !v.test(res.headers[k] || '') : res.headers[k] !== v);
    if (res.statusCode !== status || wrong.length)
      failures.push('serving ' + file + ' (' + JSON.stringify(headers) + '): HTTP ' + res.statusCode + ', ' +
                    wrong.map(([k]) => k + ': ' + res.headers[k]).join(', '));
  }
  const first = await get(wasm, {'accept-encoding': 'br'});
  const again = await get(wasm, {'accept-encoding': 'br', 'if-none-match': first.headers.etag});
  if (again.statusCode !== 304) failures.push('serving ' + wasm + ' again with its ETag: HTTP ' + again.statusCode);
}

// A cold start on a phone's mobile network: "Fast 4G" (9 Mbit/s, 165 ms), the CPU 4x slower.
async function throttledStart(browser, base, failures) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await page.emulateNetworkConditions(puppeteer.PredefinedNetworkConditions['Fast 4G']);
    await page.emulateCPUThrottling(4);
    await page.goto(base + '/index.html', {waitUntil: 'load', timeout: 120000});
    await page.waitForFunction(() => window.spotfive && window.spotfive.marks.mainMenu, {timeout: 120000, polling: 100});
    const marks = await page.evaluate(() => window.spotfive.marks);
    // When the page's own picture was painted, when it asked for the game's files (script,
    // wasm, data) and when the last of them was in; and the largest paint of the start.
    const start = await page.evaluate(() => new Promise((resolve) => {
      const game = performance.getEntriesByType('resource').filter((e) => /\/spotfive\.[0-9a-f]{12}\./.test(e.name));
      const paint = performance.getEntriesByName('first-contentful-paint')[0];
      new PerformanceObserver((list) => {
        const last = list.getEntries().pop();
        resolve({firstPaint: paint && paint.startTime, filesAsked: Math.min(...game.map((e) => e.startTime)),
                 filesIn: Math.max(...game.map((e) => e.responseEnd)), names: game.map((e) => e.name),
                 largest: last && last.startTime, largestIs: last && last.element ? '#' + last.element.id : 'none'});
      }).observe({type: 'largest-contentful-paint', buffered: true});
      setTimeout(() => resolve({names: game.map((e) => e.name)}), 5000);
    }));
    Object.assign(marks, start);
    // Each of the game's files comes over once: the script's own requests get what the page
    // asked for ahead of it.
    const twice = start.names.filter((n, i) => start.names.indexOf(n) !== i);
    if (twice.length) failures.push('throttled start: fetched twice: ' + [...new Set(twice)].join(', '));
    const transfer = await transferBeforeMenu(page);
    if (transfer.bytes > kMenuBytesGoal)
      failures.push('throttled start: ' + kb(transfer.bytes) + ' before the main menu, more than ' + kb(kMenuBytesGoal));
    return {marks, transfer};
  } finally {
    await context.close();
  }
}

// Lighthouse (npm's, on this browser), for a phone: the scores and the top findings, against the
// goals. Performance is a measure of time on this machine's CPU: printed against its goal, never
// failed on; accessibility, best practices and the installable manifest are facts of the page.
const kLighthouseGoals = {performance: 80, accessibility: 90, 'best-practices': 95};
async function lighthouseReport(browser, base, failures) {
  let lighthouse;
  try {
    lighthouse = (await import('lighthouse')).default;
  } catch (e) {
    failures.push('lighthouse is not installed (npm ci in ' + __dirname + '): ' + e.message);
    return null;
  }
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = await lighthouse(base + '/index.html', {
    port, output: 'json', logLevel: 'error', formFactor: 'mobile',
    onlyCategories: ['performance', 'accessibility', 'best-practices'],
  });
  const lhr = result.lhr;
  const scores = {};
  for (const [id, c] of Object.entries(lhr.categories)) scores[id] = c.score === null ? null : Math.round(c.score * 100);
  // A metric Lighthouse could not take (at times no largest paint on a page that is one canvas)
  // leaves the performance score out: said, not failed on.
  const why = (lhr.runWarnings || []).concat(lhr.runtimeError ? [lhr.runtimeError.message] : []);
  const missing = Object.values(lhr.audits).filter((a) => a.errorMessage).map((a) => a.id + ': ' + a.errorMessage);
  const line = Object.entries(scores).map(([id, v]) => id + ' ' + (v === null ? '- (not scored: ' +
    (missing[0] || why[0] || 'no reason given') + ')' : v) + ' (goal ' + kLighthouseGoals[id] + ')');
  console.log('  lighthouse (mobile, simulated Slow 4G and a 4x slower CPU): ' + line.join(', '));
  const m = (id) => lhr.audits[id] && lhr.audits[id].displayValue;
  console.log('    first contentful paint ' + m('first-contentful-paint') + ', largest ' + m('largest-contentful-paint') +
              ', total blocking time ' + m('total-blocking-time') + ', speed index ' + m('speed-index'));
  // What the blocking time is made of: the longest tasks, at the simulated phone's speed.
  const tasks = lhr.audits['long-tasks'] && lhr.audits['long-tasks'].details ? lhr.audits['long-tasks'].details.items : [];
  if (tasks.length)
    console.log('    longest tasks: ' + tasks.slice(0, 6).map((t) => Math.round(t.duration) + ' ms at ' +
                                                                 (t.startTime / 1000).toFixed(1) + ' s').join(', '));
  // The findings that cost the most: failed audits by their weight in their category.
  const weights = {};
  for (const c of Object.values(lhr.categories))
    for (const ref of c.auditRefs) weights[ref.id] = Math.max(weights[ref.id] || 0, ref.weight);
  const findings = Object.values(lhr.audits)
    .filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative' &&
                   a.scoreDisplayMode !== 'notApplicable' && a.scoreDisplayMode !== 'manual')
    .sort((a, b) => (weights[b.id] || 0) * (1 - b.score) - (weights[a.id] || 0) * (1 - a.score))
    .slice(0, 8);
  for (const a of findings)
    console.log('    - ' + a.id + ': ' + a.title + (a.displayValue ? ' (' + a.displayValue + ')' : ''));
  for (const id of ['accessibility', 'best-practices'])
    if (scores[id] === null || scores[id] < kLighthouseGoals[id]) failures.push('lighthouse ' + id + ' ' + scores[id] + ', goal ' + kLighthouseGoals[id]);
  return scores;
}

// The browser's back button, as the browser's own history navigation: in a game it pauses, at
// the main menu it asks the quit question, and the page stays.
async function backButton(opened, base, failures) {
  const {page} = opened;
  const cdp = await page.createCDPSession();
  const back = async () => {
    const {currentIndex, entries} = await cdp.send('Page.getNavigationHistory');
    if (currentIndex > 0) await cdp.send('Page.navigateToHistoryEntry', {entryId: entries[currentIndex - 1].id});
  };
  await page.goto(base + '/index.html?script=qa/web_back.qa', {waitUntil: 'load'});
  await page.waitForFunction(() => window.spotfive.state === 'Game', {timeout: 60000});
  await new Promise((r) => setTimeout(r, 1000));
  await back();
  await page.waitForFunction(() => window.spotfive.state === 'Levels', {timeout: 60000});
  await page.waitForFunction(() => window.spotfive.state === 'Main', {timeout: 60000});
  await new Promise((r) => setTimeout(r, 1000));
  await back();
  await page.waitForFunction(() => window.spotfive.scriptResult, {timeout: 60000});
  const result = await page.evaluate(() => window.spotfive.scriptResult);
  const still = page.url().includes('web_back.qa');
  if (result.code !== 0 || !still)
    failures.push('back button: ' + (still ? result.problems : 'the page was left: ' + page.url()));
  console.log('  back button: ' + (result.code === 0 && still ? 'pause in a game, the quit question at the main menu'
    : 'FAILED'));
}

// At the first size, after the games: the page is installable as an app, and a reload without
// a network starts the game from the service worker's caches and plays a level seen before,
// while one not seen says so.
// ---- the levels past the pack and the daily puzzles: the browser's level maker (the build's
// second program, in a worker of the page) makes the levels the desktop makes. Each file of
// made/ is a level's fingerprint as the desktop's spotfive-levels made prints it (the ctest
// made_levels_fingerprints holds the desktop to them): level NAME past a pack of 200, or the
// puzzle of the date NAME. Headless Chromium's time for each is printed (the goal: 1.5 s).
const kMadeGoalMs = 1500;
async function madeLevels(browser, base, failures) {
  const maker = (ext) => fs.readdirSync(site).find((n) => new RegExp('^spotfive-maker\\.[0-9a-f]{12}\\.' + ext + '$').test(n));
  if (!maker('js') || !maker('wasm')) {
    failures.push('made levels: the web build has no level maker (spotfive-maker.*.js and .wasm in ' + site + ')');
    return [];
  }
  const dir = path.join(__dirname, 'made');
  const levels = fs.readdirSync(dir).filter((n) => n.endsWith('.txt')).map((n) => n.slice(0, -4)).sort();
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const figures = [];
  try {
    await page.goto(base + '/THIRD-PARTY.txt', {waitUntil: 'load'});
    for (const level of levels) {
      // One level a call, so a slow machine's wait is per level; the worker stays between them.
      const got = await page.evaluate(async (script, wasm, level, limitMs) => {
        const pack = (parts) => {
          const enc = new TextEncoder();
          const names = Object.keys(parts).sort();
          const chunks = [enc.encode('SPB1')];
          const u32 = (n) => new Uint8Array(new Uint32Array([n]).buffer);
          chunks.push(u32(names.length));
          for (const n of names) {
            const k = enc.encode(n), v = enc.encode(parts[n]);
            chunks.push(u32(k.length), k, u32(v.length), v);
          }
          const out = new Uint8Array(chunks.reduce((s, c) => s + c.length, 0));
          let at = 0;
          for (const c of chunks) { out.set(c, at); at += c.length; }
          return out;
        };
        const unpack = (bytes) => {
          const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
          const dec = new TextDecoder();
          const parts = {};
          let at = 8;
          for (let i = view.getUint32(4, true); i > 0; i--) {
            const kl = view.getUint32(at, true); const k = dec.decode(bytes.subarray(at + 4, at + 4 + kl)); at += 4 + kl;
            const vl = view.getUint32(at, true); parts[k] = dec.decode(bytes.subarray(at + 4, at + 4 + vl)); at += 4 + vl;
          }
          return parts;
        };
        if (!window.spotMaker)
          window.spotMaker = new Worker('module-worker.js?script=' + encodeURIComponent(script) + '&wasm=' + encodeURIComponent(wasm));
        const worker = window.spotMaker;
        const started = performance.now();
        return await new Promise((resolve) => {
          const timer = setTimeout(() => resolve({error: 'no answer in ' + limitMs / 1000 + ' s'}), limitMs);
          worker.onmessage = (e) => {
            clearTimeout(timer);
            const m = e.data;
            if (m.failed || !m.ok) return resolve({error: m.failed || m.error});
            const parts = unpack(m.data);
            resolve({error: parts.error, fingerprint: parts.fingerprint, ms: Number(parts.ms),
                     wallMs: performance.now() - started});
          };
          worker.onerror = (e) => { clearTimeout(timer); resolve({error: 'the worker failed: ' + e.message}); };
          worker.postMessage({job: 1, data: pack({job: 'fingerprint', level, pack: '200'})});
        });
      }, maker('js'), maker('wasm'), level, 180000);
      const expected = fs.readFileSync(path.join(dir, level + '.txt'), 'utf8');
      if (got.error) failures.push('made level ' + level + ': ' + got.error);
      else if (got.fingerprint !== expected)
        failures.push('made level ' + level + ': the browser made another level than the desktop:\n' +
                      got.fingerprint + '\n  where the desktop made:\n' + expected);
      figures.push({level, ms: got.ms, wallMs: got.wallMs, same: !got.error && got.fingerprint === expected});
      console.log('  made level ' + level + ': ' + (got.error ? 'FAILED' : got.fingerprint === expected ? 'the desktop\'s' : 'ANOTHER') +
                  (got.ms ? ', ' + ms(got.ms) + ' in the worker, ' + ms(got.wallMs) + ' from the message' : ''));
    }
  } finally {
    await context.close();
  }
  return figures;
}

// ---- the daily puzzle on a phone-sized page (390x844, upright): a first visit plays the day's
// puzzle from the main menu's entry to a win, the level made in the page's worker (web_daily.qa).
// The frames while it was made and played are printed.
async function dailyPuzzle(browser, base, failures) {
  const viewport = {name: 'daily-390x844', width: 390, height: 844, dpr: 2, mobile: true};
  const context = await browser.createBrowserContext();
  const opened = await openPage(context, viewport, failures);
  let frames = null;
  try {
    const run = await runScript(opened, base, 'web_daily.qa', 180000).catch(async (e) => {
      const state = await opened.page.evaluate(() => window.spotfive && {
        state: window.spotfive.state, workers: Module.spotWorkers && Object.keys(Module.spotWorkers).length,
      }).catch(() => null);
      throw new Error('the daily puzzle\'s script did not end: ' + e.message + '; the page: ' + JSON.stringify(state));
    });
    if (run.result.code !== 0) failures.push('the daily puzzle on a phone: ' + run.result.problems);
    frames = await opened.page.evaluate(() => {
      Module.ccall('spot_frame_report', null, [], []);
      return window.spotfive.frames;
    });
    for (const p of opened.problems) failures.push(viewport.name + ': ' + p);
  } catch (e) {
    failures.push(e.message);
  } finally {
    await opened.settle('closing the daily puzzle').catch(() => undefined);
    await context.close();
  }
  const a = frames && frames.all;
  if (a)
    console.log('  daily puzzle: ' + a.frames + ' frames, mean ' + (a.meanMs || 0).toFixed(2) + ' ms, p95 ' +
                (a.p95Ms || 0).toFixed(2) + ' ms, worst ' + (a.worstMs || 0).toFixed(2) + ' ms');
  return frames;
}

async function installableAndOffline(browser, opened, base, failures) {
  const {page} = opened;
  await page.waitForFunction(() => navigator.serviceWorker.controller && window.spotfive.offline.ready,
                             {timeout: 30000});
  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  console.log('  installability errors: ' + (installabilityErrors.length
    ? installabilityErrors.map((e) => e.errorId).join(', ') : 'none'));
  if (installabilityErrors.length)
    failures.push('not installable: ' + installabilityErrors.map((e) => e.errorId).join(', '));
  const manifest = await cdp.send('Page.getAppManifest');
  if (!manifest.url || (manifest.errors || []).length)
    failures.push('the manifest: ' + JSON.stringify(manifest.errors || 'none found'));
  // The script of the offline run is fetched (and so kept) while there is a network.
  await page.evaluate(() => fetch('qa/web_offline.qa').then((r) => r.text()));
  // No network for the page and its service worker.
  const worker = await browser.waitForTarget((t) => t.type() === 'service_worker' && t.url().startsWith(base),
                                             {timeout: 10000});
  const workerCdp = await worker.createCDPSession();
  const offline = {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1};
  await workerCdp.send('Network.enable');
  await workerCdp.send('Network.emulateNetworkConditions', offline);
  await page.setOfflineMode(true);
  try {
    const run = await runScript(opened, base, 'web_offline.qa', 90000);
    if (run.result.code !== 0) failures.push('offline: ' + run.result.problems);
    // A level never selected: its picture is not kept, and the page says so.
    const notice = await page.evaluate(async () => {
      await fetch('assets/levels/level_60_a.jpg').catch(() => undefined);
      for (let i = 0; i < 30; i++) {
        const n = document.getElementById('notice');
        if (n && !n.hidden) return n.textContent;
        await new Promise((r) => setTimeout(r, 100));
      }
      return '';
    });
    if (!/offline/.test(notice)) failures.push('offline: a level not seen before did not say so (notice: "' + notice + '")');
    console.log('  offline: ' + (run.result.code === 0 ? 'started and played level 1 from the caches' : 'FAILED') +
                '; a level not seen: "' + notice + '"');
  } finally {
    await page.setOfflineMode(false);
    await workerCdp.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  }
}

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
}
const kb = (n) => (n / 1024).toFixed(0) + ' KiB';
const ms = (n) => (n === undefined ? '-' : n.toFixed(0) + ' ms');

// ---- one page driven through the DevTools protocol
async function openPage(context, viewport, failures) {
  const page = await context.newPage();
  await page.setViewport({width: viewport.width, height: viewport.height, deviceScaleFactor: viewport.dpr || 1,
                          isMobile: true, hasTouch: true});
  const cdp = await page.createCDPSession();
  const problems = [];
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  // A wait that runs out says what it waited for, what the page was doing and its last log
  // lines: on a slow machine that is all there is to go on.
  const lines = [];
  page.on('console', (m) => {
    lines.push(m.type() + ': ' + m.text());
    if (lines.length > 40) lines.shift();
  });
  const waitForFunction = page.waitForFunction.bind(page);
  page.waitForFunction = async (fn, options, ...args) => {
    try {
      return await waitForFunction(fn, options, ...args);
    } catch (e) {
      if (e.name !== 'TimeoutError') throw e;
      const seen = await page.evaluate(() => {
        const s = window.spotfive || {};
        return JSON.stringify({url: location.href, state: s.state, marks: s.marks, storage: s.storage,
                               syncs: s.syncs, script: s.scriptResult, ended: s.ended,
                               started: typeof Module !== 'undefined' && !!Module.calledRun,
                               visibility: document.visibilityState});
      }).catch((x) => 'no answer (' + x.message + ')');
      e.message += '\n  waiting for: ' + String(fn).replace(/\s+/g, ' ') +
        (args.length ? ' with ' + JSON.stringify(args) : '') +
        '\n  the page: ' + seen + '\n  its last log lines:\n    ' + lines.join('\n    ');
      throw e;
    }
  };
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
  // A script's result can come before the screenshot or touch it posted just before it has
  // been done; a page that navigates under a screenshot being taken never finishes it, and
  // every touch after it waits behind. So the page goes elsewhere (or closes) only once all
  // that it posted is done.
  const settle = async (what) => {
    for (let last = null; last !== chain;) {
      last = chain;
      let timer;
      const limit = new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Error(viewport.name + ': what the page posted (a screenshot or ' +
                                                  'touch) was not done in 120 s, before ' + what)), 120000);
      });
      try {
        await Promise.race([last, limit]);
      } finally {
        clearTimeout(timer);
      }
    }
  };
  const goto = page.goto.bind(page);
  page.goto = async (url, options) => {
    await settle('going to ' + url);
    return goto(url, options);
  };
  const close = page.close.bind(page);
  page.close = async (options) => {
    await settle('closing the page');
    return close(options);
  };
  return {page, problems, fetched, settle};
}

async function runScript(opened, base, script, timeout) {
  const {page} = opened;
  const started = Date.now();
  await page.goto(base + '/index.html?script=qa/' + script, {waitUntil: 'load'});
  await page.waitForFunction(() => window.spotfive && window.spotfive.scriptResult,
                             {timeout, polling: 100});
  await opened.settle('the end of ' + script);
  const result = await page.evaluate(() => window.spotfive.scriptResult);
  const marks = await page.evaluate(() => window.spotfive.marks);
  return {result, marks, started};
}

// ---- the notices of what the build carries: the page's licence link leads to them, served
// beside the page, and they name every library compiled in and every font.
const kNoticeNames = ['SDL2 ', 'SDL2_ttf', 'SDL2_mixer', 'FreeType', 'libogg', 'libvorbis',
                      'libjpeg-turbo', 'libpng', 'zlib', 'SQLite', 'pugixml', 'nlohmann-json',
                      'DejaVu Sans', 'Droid Sans Fallback', 'cairo 1.16', 'pixman 0.42'];
async function notices(opened, failures) {
  const got = await opened.page.evaluate(async () => {
    const link = document.querySelector('link[rel="license"]');
    if (!link) return {problem: 'the page has no licence link'};
    const r = await fetch(link.href, {cache: 'no-store'});
    return {href: link.getAttribute('href'), status: r.status, text: await r.text()};
  });
  if (got.problem) {
    failures.push('notices: ' + got.problem);
    return;
  }
  const missing = kNoticeNames.filter((n) => !got.text.includes(n));
  if (got.status !== 200 || missing.length)
    failures.push('notices: ' + got.href + ' answered ' + got.status + (missing.length ? ', without ' + missing.join(', ') : ''));
  console.log('  notices: ' + got.href + ', ' + kb(got.text.length) + ', ' + (missing.length ? 'FAILED' : 'every library and font named'));
}

// ---- the saved data when the browser's storage fails, and a level picture whose fetch failed
async function hidePage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {get: () => 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// Paths refused (HTTP 503) so many times more, as a phone's network fails now and then.
const refused = new Map();

async function storageCases(browser, base, failures) {
  const viewport = viewports[0];
  const context = await browser.createBrowserContext();
  const opened = await openPage(context, viewport, failures);
  const {page} = opened;
  // The page's own requests, not its service worker's, so that the test can refuse some.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const file = new URL(request.url()).pathname;
    if (!(refused.get(file) > 0)) return request.continue();
    refused.set(file, refused.get(file) - 1);
    return request.respond({status: 503, contentType: 'text/plain', body: 'try again'});
  });
  const cdp = await page.createCDPSession();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || /^\[error/.test(m.text())) errors.push(m.text());
  });
  const fail = (what) => failures.push('storage: ' + what);
  const result = async (timeout) => {
    await page.waitForFunction(() => window.spotfive && window.spotfive.scriptResult, {timeout, polling: 100});
    return page.evaluate(() => window.spotfive.scriptResult);
  };
  const idle = (syncs) => page.waitForFunction((n) => window.spotfive.syncs > n && window.spotfive.storageIdle(),
                                               {timeout: 15000}, syncs);

  // A tiny quota once the saved data has been read: every write-out fails. The game says so
  // once, on screen and in its log, and the page's write-outs never stay busy.
  await page.goto(base + '/index.html?script=qa/web_store_quota.qa');
  await page.waitForFunction(() => (window.spotfive.storage && window.spotfive.storage.read === 'read') ||
                                   window.spotfive.state, {timeout: 60000});
  await cdp.send('Storage.overrideQuotaForOrigin', {origin: base, quotaSize: 1});
  let r = await result(90000);
  if (r.code !== 0) fail('the game under a full quota: ' + r.problems);
  await page.waitForFunction(() => window.spotfive.storageIdle(), {timeout: 10000})
    .catch(() => fail('the write-out stays busy under a full quota'));
  const said = errors.filter((e) => /could not be written out/.test(e)).length;
  if (said !== 1) fail('a refused write-out is said ' + said + ' times in the log, not once');
  if (!(await page.evaluate(() => window.spotfive.storage && window.spotfive.storage.failures >= 1)))
    fail('no write-out was reported as failed');
  // The quota lifted: the page hidden writes it all out.
  await cdp.send('Storage.overrideQuotaForOrigin', {origin: base});
  const before = await page.evaluate(() => window.spotfive.syncs);
  await hidePage(page);
  await idle(before).catch(() => fail('nothing went out once the quota was lifted and the page hidden'));

  // After a reload the change is there; then IndexedDB is cleared while the page is open, and
  // the next save writes everything out again into a new database.
  await page.goto(base + '/index.html?script=qa/web_store_cleared.qa');
  await page.waitForFunction(() => window.spotfive.state === 'Main', {timeout: 60000});
  await cdp.send('Storage.clearDataForOrigin', {origin: base, storageTypes: 'indexeddb'});
  r = await result(60000);
  if (r.code !== 0) fail('the reload after the full quota, or the game after IndexedDB was cleared: ' + r.problems);
  const cleared = await page.evaluate(() => window.spotfive.syncs);
  await hidePage(page);
  await idle(cleared).catch(() => fail('nothing went out after IndexedDB was cleared'));
  await page.goto(base + '/index.html?script=qa/web_store_kept.qa');
  r = await result(60000);
  if (r.code !== 0) fail('the saved data after IndexedDB was cleared: ' + r.problems);

  // A level picture refused is asked for again when its level is selected or played again:
  // level 7's once, level 8's as long as the script selects levels 7 and 8 (8 is also asked
  // for as the level after 7).
  refused.set('/assets/levels/level_7_a.jpg', 1);
  refused.set('/assets/levels/level_8_b.jpg', 3);
  await page.goto(base + '/index.html?script=qa/web_picture_retry.qa');
  r = await result(90000);
  if (r.code !== 0) failures.push('picture fetch retry: ' + r.problems);
  for (const p of opened.problems) failures.push('storage: ' + p);
  await opened.settle('closing the storage cases');
  await context.close();
}

async function main() {
  fs.mkdirSync(out, {recursive: true});
  const server = await serve();
  const base = 'http://127.0.0.1:' + server.address().port;
  const failures = [];
  await hostingHeaders(base, failures);
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-sandbox',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const figures = [];
  try {
    for (const viewport of viewports) {
      console.log(viewport.name + ':');
      // Cold: no cache, no saved data. The first size in the browser's own profile (new at each
      // launch), where a page can be installed; the others in contexts of their own.
      const context = viewport === viewports[0] ? browser.defaultBrowserContext()
        : await browser.createBrowserContext();
      const opened = await openPage(context, viewport, failures);
      const cold = await runScript(opened, base, 'web_win.qa', 180000);
      if (cold.result.code !== 0)
        failures.push(viewport.name + ': the game to a win failed: ' + cold.result.problems);
      if (viewport === viewports[0]) await notices(opened, failures);
      // The store's flushes reach the browser's storage before the page goes.
      await opened.page.waitForFunction(() => window.spotfive.syncs > 0 && window.spotfive.storageIdle(),
                                        {timeout: 10000});
      const frames = await opened.page.evaluate(() => {
        Module.ccall('spot_frame_report', null, [], []);
        return window.spotfive.frames;
      });
      // The canvas's backing size: at most twice the page's size.
      frames.canvas = await opened.page.evaluate(() => {
        const c = document.getElementById('canvas');
        return {width: c.width, height: c.height, css: c.getBoundingClientRect().width, dpr: devicePixelRatio};
      });
      if (frames.canvas.width > 2 * frames.canvas.css + 1)
        failures.push(viewport.name + ': the canvas is ' + frames.canvas.width + ' pixels wide for ' +
                      frames.canvas.css + ' CSS pixels');
      const transfer = await transferBeforeMenu(opened.page);
      // The picture the second script saves "to the gallery" is offered as a download.
      const downloads = path.join(out, 'downloads-' + viewport.name);
      fs.rmSync(downloads, {recursive: true, force: true});
      fs.mkdirSync(downloads, {recursive: true});
      const browserSession = await browser.target().createCDPSession();
      await browserSession.send('Browser.setDownloadBehavior', {
        behavior: 'allow', downloadPath: downloads, ...(context.id ? {browserContextId: context.id} : {}),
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
        await backButton(opened, base, failures);
        await installableAndOffline(browser, opened, base, failures);
      }
      for (const p of opened.problems) failures.push(viewport.name + ': ' + p);
      figures.push({viewport: viewport.name, cold: cold.marks, warm: warm.marks, frames, transfer});
      if (context === browser.defaultBrowserContext()) await opened.page.close();
      else {
        await opened.settle('closing ' + viewport.name);
        await context.close();
      }
    }
    figures.throttled = await throttledStart(browser, base, failures);
    figures.lighthouse = await lighthouseReport(browser, base, failures);
    console.log('made levels:');
    figures.made = await madeLevels(browser, base, failures);
    console.log('daily puzzle:');
    figures.daily = await dailyPuzzle(browser, base, failures);
    console.log('storage and fetch failures:');
    await storageCases(browser, base, failures);
  } finally {
    await browser.close();
    server.close();
  }

  // ---- figures
  const file = (n) => path.join(site, n);
  const wasm = fs.statSync(file(built('wasm'))).size;
  console.log('\nfigures:');
  console.log('  wasm ' + kb(wasm) + ' raw, ' + kb(gzipSize(file(built('wasm')))) + ' gzip');
  const first = figures[0];
  if (first) {
    const t = first.transfer;
    console.log('  transferred before the main menu (' + first.viewport + ', through scripts/web-serve.py): ' +
                kb(t.bytes) + ' (' + t.files.map((f) => f.name + ' ' + kb(f.bytes) + (f.coding ? ' ' + f.coding : '')).join(', ') + ')');
    console.log('    the same files gzip only: ' + kb(t.files.reduce((n, f) => n + gzipOrPlain(f.name), 0)));
  }
  const th = figures.throttled;
  if (th)
    console.log('  "Fast 4G" and a 4x slower CPU, 390x844 at DPR 3, cold: the page painted at ' +
                ms(th.marks.firstPaint) + ' (largest paint ' + ms(th.marks.largest) + ', ' + th.marks.largestIs +
                '), the game\'s files asked for at ' + ms(th.marks.filesAsked) + ' and in at ' +
                ms(th.marks.filesIn) + ', first frame ' + ms(th.marks.firstFrame) + ', game scene ' +
                ms(th.marks.gameScene) + ', main menu ' + ms(th.marks.mainMenu) + ' (' + ms(th.marks.mainMenu - kSplashMs) +
                ' beyond the splash\'s ' + kSplashMs / 1000 + ' s; goal ' + ms(3000) + '), ' + kb(th.transfer.bytes) +
                ' transferred');
  for (const f of figures) {
    console.log('  ' + f.viewport + ': cold first frame ' + ms(f.cold.firstFrame) + ', game scene ' +
                ms(f.cold.gameScene) + ', main menu ' + ms(f.cold.mainMenu) + '; warm ' +
                ms(f.warm.firstFrame) + ', ' + ms(f.warm.gameScene) + ', ' + ms(f.warm.mainMenu));
    const p = f.frames && f.frames.pinching;
    const a = f.frames && f.frames.all;
    if (f.frames && f.frames.canvas)
      console.log('    canvas ' + f.frames.canvas.width + 'x' + f.frames.canvas.height + ' at DPR ' + f.frames.canvas.dpr);
    if (p && a)
      console.log('    frame work: all ' + a.frames + ' frames mean ' + (a.meanMs || 0).toFixed(2) +
                  ' ms, p95 ' + (a.p95Ms || 0).toFixed(2) + ' ms; while zooming ' + p.frames +
                  ' frames mean ' + (p.meanMs || 0).toFixed(2) + ' ms, p95 ' + (p.p95Ms || 0).toFixed(2) +
                  ' ms, worst ' + (p.worstMs || 0).toFixed(2) + ' ms');
  }
  for (const m of figures.made || [])
    console.log('  made level ' + m.level + ' in the browser\'s worker: ' + ms(m.ms) + ' (goal for one level ' + ms(kMadeGoalMs) + ')');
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
