// SDL's Web Audio output calls these emscripten helpers from its inline JavaScript, which the linker
// does not see; naming them here brings them in. The first resumes the sound on the first touch.
mergeInto(LibraryManager.library, {
  pinlock_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  pinlock_sdl_audio_helpers: function () {},
});
