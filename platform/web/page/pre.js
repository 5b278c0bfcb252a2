// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the game, run before it starts: the canvas, the saved data on the
// browser's storage, the QA script of a test (?script=URL), the page's own events, the
// progress bar, and what the game posts to the page (Module.spotPost).
(function () {
  const canvas = document.getElementById('canvas');
  Module.canvas = canvas;
  const params = new URLSearchParams(location.search);
  const spot = (window.spotfive = window.spotfive || {});
  spot.marks = spot.marks || {};
  spot.posts = [];

  // ---- progress, until the first frame is out
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  Module.setStatus = function (text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && fill) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    if (status && text) status.textContent = text.replace(/\(.*\)/, '').trim() || 'Starting';
  };
  Module.monitorRunDependencies = function (left) {
    if (left === 0 && status) status.textContent = 'Starting';
  };
  // The game's log comes out on stderr, a line at a time, each entry's first line marked
  // "[info]", "[warning]", "[error]", "[exception ...]" or "[trace channel]": each goes to the
  // console at its own level (the lines after an entry's first at that entry's).
  let logLevel = 'error';
  const consoleOf = {info: 'log', warning: 'warn', error: 'error', exception: 'error', trace: 'debug'};
  Module.printErr = function (text) {
    const m = /^\[(info|warning|error|exception|trace)[\] ]/.exec(text);
    if (m) logLevel = consoleOf[m[1]];
    console[logLevel](text);
  };
  Module.print = function (text) {
    console.log(text);
  };

  // ---- saved data: /data on IndexedDB, read before the game starts, written out after each
  // flush of the store and when the page is hidden or goes away. The browser may refuse or
  // never answer (a full quota, its data cleared while the page is open): a write-out that
  // has not answered in writeOutWait ms counts as failed, each outcome goes to the game
  // (spotTakeStorageReport), and a failed one is tried again at the next flush and when the
  // page is hidden. A failed read is no new store: nothing is written out until a read has
  // worked, and each time the game asks (spotStorageReadProblem) the read is tried again.
  const writeOutWait = 5000;
  const readWait = 5000;
  const storage = (spot.storage = {read: 'reading', readProblem: '', reports: [], failures: 0});
  let syncing = false;
  let again = false;
  spot.syncs = 0;
  // A connection to the database that the browser closed (the site's data cleared) or that
  // another page wants to upgrade is dropped from IDBFS's cache: the next sync opens a new one.
  function watchDatabases() {
    if (IDBFS.spotWatched) return;
    IDBFS.spotWatched = true;
    const getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      getDB(name, function (err, db) {
        if (!err && db && !db.spotWatched) {
          db.spotWatched = true;
          const drop = function () {
            if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name];
          };
          db.onclose = drop;
          db.onversionchange = function () {
            drop();
            db.close();
          };
        }
        callback(err, db);
      });
    };
  }
  function forgetDatabases() {
    for (const name of Object.keys(IDBFS.dbs)) delete IDBFS.dbs[name];
  }
  // FS.syncfs with a time limit: `done(problem)` once, '' when it worked.
  function syncWithin(populate, ms, done) {
    let over = false;
    const timer = setTimeout(function () {
      over = true;
      forgetDatabases();  // a connection that does not answer is not asked again
      done('the browser\'s storage did not answer in ' + ms / 1000 + ' s');
    }, ms);
    try {
      FS.syncfs(populate, function (err) {
        if (over) return;
        clearTimeout(timer);
        if (err) forgetDatabases();
        done(err ? String(err.message || err.name || err) : '');
      });
    } catch (e) {
      clearTimeout(timer);
      forgetDatabases();
      done(String(e.message || e));
    }
  }
  function readStorage(then) {
    storage.read = 'reading';
    syncWithin(true, readWait, function (problem) {
      storage.read = problem ? 'failed' : 'read';
      storage.readProblem = problem ? 'the saved data could not be read from the browser\'s storage (' + problem + ')' : '';
      if (problem) console.error(storage.readProblem);
      if (then) then();
    });
  }
  Module.spotStorageReadProblem = function () {
    if (storage.read === 'read') return '';
    if (storage.read === 'failed') readStorage();  // asked again: read again
    return storage.readProblem || 'the saved data is still being read from the browser\'s storage';
  };
  Module.spotTakeStorageReport = function () {
    return storage.reports.shift() || null;
  };
  Module.spotSync = function () {
    // An unread /data is empty: writing it out would delete what the browser keeps.
    if (storage.read !== 'read') return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    syncWithin(false, writeOutWait, function (problem) {
      syncing = false;
      if (problem) {
        storage.failures++;
        storage.reports.push({ok: false, reason: problem});
      } else {
        spot.syncs++;
        storage.reports.push({ok: true});
      }
      // The game hears only the latest outcome of a row of them.
      if (storage.reports.length > 1) storage.reports = storage.reports.slice(-1);
      if (again) {
        again = false;
        Module.spotSync();
      }
    });
  };
  spot.storageIdle = function () {
    return !syncing && !again;
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    watchDatabases();
    addRunDependency('spot-storage');
    // Read once more after a failure before the game starts; after that the game asks again.
    readStorage(function () {
      if (storage.read === 'read') return removeRunDependency('spot-storage');
      setTimeout(function () {
        readStorage(function () {
          removeRunDependency('spot-storage');
        });
      }, 300);
    });
    const script = params.get('script');
    if (script) {
      addRunDependency('spot-script');
      fetch(script)
        .then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.text();
        })
        .then(function (text) {
          FS.mkdir('/qa');
          FS.writeFile('/qa/script.qa', text);
        })
        .catch(function (e) {
          spot.scriptResult = {code: 1, problems: 'the script ' + script + ' could not be fetched: ' + e};
        })
        .finally(function () {
          removeRunDependency('spot-script');
        });
    }
  });

  // ---- the page hidden: the game pauses, the saved data goes out
  let hidden = 0;
  Module.spotTakeHidden = function () {
    const h = hidden;
    hidden = 0;
    return h;
  };
  function away() {
    hidden = 1;
    if (typeof FS !== 'undefined' && Module.calledRun) Module.spotSync();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') away();
  });
  window.addEventListener('pagehide', away);

  // ---- the browser's back button (and a phone's back gesture) is the game's back key: the page
  // keeps a history entry of its own, so that back stays on the page. Browsers skip entries
  // made without a gesture, so the entry is made (again) on the player's next touch or key.
  let backs = 0;
  let entry = false;
  Module.spotTakeBack = function () {
    const b = backs;
    backs = 0;
    return b;
  };
  function keepEntry() {
    if (entry || spot.ended) return;
    history.pushState({spotfive: 'game'}, '');
    entry = true;
  }
  window.addEventListener('popstate', function () {
    if (!entry) return;
    entry = false;
    backs++;
  });
  for (const type of ['pointerup', 'touchend', 'keydown'])
    document.addEventListener(type, keepEntry, {capture: true});

  // ---- the two devices the game opens first are made while its code is still on its way, in
  // short tasks of their own, instead of in the game's first task: the canvas's WebGL context
  // with the attributes SDL's renderer asks for (so that its request gets this one; a canvas
  // without WebGL gets none, and SDL draws without it) and the extensions Emscripten turns on
  // in it (every one but the debug and lose-context ones, as it does: asked again, each is
  // there at once), then the audio context (SDL's audio takes the one it finds here).
  setTimeout(function () {
    let gl = null;
    try {
      gl = canvas.getContext('webgl', {alpha: false, depth: true, stencil: false, antialias: false});
    } catch (e) {
      // SDL finds out for itself
    }
    const extensions = ((gl && gl.getSupportedExtensions()) || [])
      .filter((name) => !name.includes('lose_context') && !name.includes('debug'));
    (function enable() {
      const until = performance.now() + 8;
      while (extensions.length && performance.now() < until) gl.getExtension(extensions.shift());
      if (extensions.length) setTimeout(enable, 0);
    })();
    setTimeout(function () {
      const SDL2 = (Module.SDL2 = Module.SDL2 || {});
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!SDL2.audioContext && Context) {
        try {
          SDL2.audioContext = new Context();
        } catch (e) {
          // SDL tries again, and plays silent without one
        }
      }
    }, 0);
  }, 0);

  // ---- sound starts with the first touch (browsers start audio only on a gesture)
  function resumeAudio() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume();
  }
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown'])
    document.addEventListener(type, resumeAudio, {capture: true});

  // ---- what the game posts
  const keyCodes = {escape: ['Escape', 27], return: ['Enter', 13], space: [' ', 32]};
  function keyOf(name) {
    if (keyCodes[name]) return {key: keyCodes[name][0], code: name === 'space' ? 'Space' : keyCodes[name][0], keyCode: keyCodes[name][1]};
    const up = name.toUpperCase();
    return {key: name, code: (/[0-9]/.test(name) ? 'Digit' : 'Key') + up, keyCode: up.charCodeAt(0)};
  }
  // Without a test's driver a script's touches and keys are DOM events on the canvas.
  let active = [];
  function domTouch(msg) {
    const r = canvas.getBoundingClientRect();
    const make = (p) => new Touch({identifier: p.id, target: canvas, clientX: r.left + p.x, clientY: r.top + p.y,
                                    pageX: r.left + p.x, pageY: r.top + p.y, radiusX: 1, radiusY: 1, force: 1});
    const now = msg.points.map(make);
    const was = active;
    let changed;
    if (msg.type === 'touchStart') changed = now.filter((t) => !was.some((w) => w.identifier === t.identifier));
    else if (msg.type === 'touchMove') changed = now;
    else changed = was.filter((w) => !now.some((t) => t.identifier === w.identifier));
    active = now;
    const type = msg.type === 'touchStart' ? 'touchstart' : msg.type === 'touchMove' ? 'touchmove' : 'touchend';
    canvas.dispatchEvent(new TouchEvent(type, {touches: now, targetTouches: now, changedTouches: changed,
                                               bubbles: true, cancelable: true}));
  }
  function domKey(msg) {
    const k = keyOf(msg.key);
    for (const type of ['keydown', 'keyup'])
      window.dispatchEvent(new KeyboardEvent(type, {key: k.key, code: k.code, keyCode: k.keyCode, which: k.keyCode, bubbles: true}));
  }
  spot.keyOf = keyOf;
  Module.spotPost = function (kind, json) {
    const msg = JSON.parse(json);
    if (window.spotDriver) {
      // A test drives the page: it sends the real events and takes the screenshots.
      window.spotDriver(kind, json);
    } else if (kind === 'touch') {
      domTouch(msg);
    } else if (kind === 'key') {
      domKey(msg);
    }
    if (kind === 'mark') {
      spot.marks[msg.name] = performance.now();
      if (msg.name === 'firstFrame') {
        // The loading view goes behind the game's canvas rather than away: a page that is one
        // canvas has no largest contentful paint for a browser's measures of the start.
        const loading = document.getElementById('loading');
        if (loading) {
          loading.classList.add('behind');
          loading.inert = true;
        }
      }
      if (msg.name === 'mainMenu') spot.offline.start();
    } else if (kind === 'script') {
      spot.scriptResult = msg;
      console.log('script ' + (msg.code === 0 ? 'passed' : 'FAILED: ' + msg.problems));
    } else if (kind === 'state') {
      spot.state = msg.name;
      spot.offline.keepFetched();
    } else if (kind === 'frames') {
      spot.frames = msg;
    } else if (kind === 'ended') {
      spot.ended = msg;
      document.body.classList.add('ended');
    }
  };

  // ---- offline: a service worker (sw.js) keeps the page, the game's files and every level
  // picture and sound once fetched. It is registered once the main menu shows, when the
  // game's files are in the browser's cache, so that it does not download them a second time
  // during the start. What the page fetched before the worker took over is handed to it.
  const notice = document.getElementById('notice');
  let noticeTimer = 0;
  spot.notice = function (text, seconds) {
    if (!notice) return;
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.hidden = true; }, (seconds || 6) * 1000);
  };
  const handed = new Set();
  spot.offline = {
    started: false,
    start: function () {
      if (this.started || !('serviceWorker' in navigator) || !window.isSecureContext) return;
      this.started = true;
      navigator.serviceWorker.register('sw.js').then(function () {
        return navigator.serviceWorker.ready;
      }).then(function () {
        spot.offline.ready = true;
        spot.offline.keepFetched();
      }).catch(function (e) {
        console.warn('the game cannot be kept for offline play: ' + e);
      });
    },
    // The assets fetched so far (level pictures, sounds), for the worker to keep.
    keepFetched: function () {
      if (!this.ready) return;
      const urls = [];
      for (const e of performance.getEntriesByType('resource')) {
        const url = new URL(e.name, location.href);
        if (url.origin === location.origin && /\/assets\//.test(url.pathname) && !handed.has(url.href)) {
          handed.add(url.href);
          urls.push(url.href);
        }
      }
      if (!urls.length) return;
      navigator.serviceWorker.ready.then(function (r) {
        if (r.active) r.active.postMessage({kind: 'keep', urls: urls});
      });
    },
  };
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.addEventListener('message', function (event) {
      const msg = event.data || {};
      if (msg.kind === 'offline-missing')
        spot.notice('You are offline, and the pictures of this level have not been downloaded ' +
                    'yet: connect to the internet to play it. The levels you have played before ' +
                    'play offline.', 8);
    });
    // A page already under the worker (a later visit) hands its fetches over at once.
    if (navigator.serviceWorker.controller) spot.offline.start();
  }
})();
