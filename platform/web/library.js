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

  // SDL checks its framebuffer each time it draws into a texture (the game's frame is drawn into
  // one). WebGL answers that question only after the GPU has caught up with everything asked of
  // it so far, so each check stalled the page's frame until the GPU was done (on a slow phone,
  // and in a software renderer, most of a frame during the start). A framebuffer found complete
  // with a texture attached stays complete while that texture is its colour: the answer is kept
  // for that pair, and asked again once another texture is attached.
  emscripten_glFramebufferTexture2D__deps: ['$GL'],
  emscripten_glFramebufferTexture2D: function (target, attachment, textarget, texture, level) {
    GLctx.framebufferTexture2D(target, attachment, textarget, GL.textures[texture], level);
    var framebuffer = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    if (framebuffer && attachment === 0x8CE0 /* COLOR_ATTACHMENT0 */)
      framebuffer.spotColour = GL.textures[texture] || null;
  },
  emscripten_glCheckFramebufferStatus: function (target) {
    var framebuffer = target === 0x8D40 /* FRAMEBUFFER */ ? GLctx.getParameter(0x8CA6) : null;
    if (framebuffer && framebuffer.spotColour && framebuffer.spotComplete === framebuffer.spotColour)
      return 0x8CD5;  // FRAMEBUFFER_COMPLETE
    var status = GLctx.checkFramebufferStatus(target);
    if (framebuffer) framebuffer.spotComplete = status === 0x8CD5 ? framebuffer.spotColour : null;
    return status;
  },
});
