// SDL's Web Audio output calls these emscripten helpers from its inline JavaScript, which the linker
// does not see; naming them here brings them in. The first resumes the sound on the first touch.
mergeInto(LibraryManager.library, {
  pinlock_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  pinlock_sdl_audio_helpers: function () {},
});

// SDL asks WebGL whether the canvas texture's framebuffer is complete each time it makes it the target,
// every frame. WebGL answers only once the GPU has finished all the work before it, so the page's thread
// waited there for the frame before to be drawn: most of a frame at a high pixel ratio. The only
// framebuffers SDL makes are its render target textures, RGBA colour without depth, which WebGL always
// takes, so the answer is given here (GL_FRAMEBUFFER_COMPLETE). SDL reaches GL through proc addresses,
// the emscripten_ names.
mergeInto(LibraryManager.library, {
  glCheckFramebufferStatus: function (target) { return 0x8CD5; },
  emscripten_glCheckFramebufferStatus: function (target) { return 0x8CD5; },
});
