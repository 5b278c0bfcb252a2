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
  Module.printErr = function (text) {
    console.error(text);
  };

  // ---- saved data: /data on IndexedDB, read before the game starts, written out after each
  // flush of the store and when the page is hidden or goes away.
  let syncing = false;
  let again = false;
  spot.syncs = 0;
  Module.spotSync = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('the saved data could not be written out: ' + err);
      else spot.syncs++;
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
    addRunDependency('spot-storage');
    FS.syncfs(true, function (err) {
      if (err) console.error('the saved data could not be read: ' + err);
      removeRunDependency('spot-storage');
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
        const loading = document.getElementById('loading');
        if (loading) loading.remove();
      }
    } else if (kind === 'script') {
      spot.scriptResult = msg;
      console.log('script ' + (msg.code === 0 ? 'passed' : 'FAILED: ' + msg.problems));
    } else if (kind === 'state') {
      spot.state = msg.name;
    } else if (kind === 'frames') {
      spot.frames = msg;
    } else if (kind === 'ended') {
      spot.ended = msg;
      document.body.classList.add('ended');
    }
  };
})();
