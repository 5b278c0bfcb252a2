// SPDX-License-Identifier: GPL-3.0-or-later
// The page's worker for another program of the build (the level maker): its script and wasm
// are named in this worker's address (?script=...&wasm=...). Each message from the game is
// {job, data: bytes}; the program's spot_worker_call answers it with bytes, posted back as
// {job, ok: true, data}, or {job, ok: false, error} when the call threw. A program that cannot
// be loaded, or aborted, posts {failed: why}; the game then starts another worker.
'use strict';
const params = new URLSearchParams(self.location.search);
const waiting = [];
let program = null;
let failed = '';

function fail(why) {
  failed = String((why && why.message) || why);
  self.postMessage({failed: failed});
}

function run(message) {
  if (failed) return self.postMessage({failed: failed});
  const m = program;
  let input = 0, sizeOut = 0;
  try {
    input = m._malloc(Math.max(1, message.data.byteLength));
    sizeOut = m._malloc(4);
    m.HEAPU8.set(message.data, input);
    const out = m._spot_worker_call(input, message.data.byteLength, sizeOut);
    const size = m.HEAPU32[sizeOut >> 2];
    const answer = m.HEAPU8.slice(out, out + size);
    self.postMessage({job: message.job, ok: true, data: answer}, [answer.buffer]);
  } catch (e) {
    // A trap leaves the program's memory as it was at the fault: this worker is done.
    fail('the level maker stopped: ' + ((e && e.message) || e));
    return;
  } finally {
    if (!failed) {
      m._free(input);
      m._free(sizeOut);
    }
  }
}

self.onmessage = (e) => {
  if (program || failed) run(e.data);
  else waiting.push(e.data);
};

try {
  importScripts(params.get('script'));
  self.SpotMaker({
    locateFile: (file) => (file.endsWith('.wasm') ? params.get('wasm') : file),
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
  }).then((m) => {
    program = m;
    waiting.splice(0).forEach(run);
  }, fail);
} catch (e) {
  fail(e);
}
