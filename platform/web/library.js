// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's script takes from the page instead of Emscripten's own JavaScript library.
mergeInto(LibraryManager.library, {
  // The canvas's pixels per CSS pixel, for SDL's window (its backing size) at its creation and
  // at each change of the page's size. A phone's screen (DPR 3) would be 9 times the pixels of
  // the page's size to fill each frame: the backing size is capped at twice the page's size and
  // at a budget of pixels, and the game is drawn at that size, sharp; the browser scales the
  // canvas the rest of the way.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1;
    var canvas = Module['canvas'];
    var r = canvas && canvas.getBoundingClientRect ? canvas.getBoundingClientRect() : null;
    var area = r ? r.width * r.height : 0;
    var budget = 2560 * 1440;
    ratio = Math.min(ratio, 2);
    if (area > 0) ratio = Math.min(ratio, Math.sqrt(budget / area));
    return Math.max(1, ratio);
  },
});
