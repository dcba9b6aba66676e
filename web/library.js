// JavaScript the game's C++ reaches (--js-library). SDL's audio code calls Emscripten's
// autoResumeAudioContext (browsers start sound only after a touch or a key) and dynCall from
// its own inline JavaScript, which the linker cannot see: depending on them here keeps them.
mergeInto(LibraryManager.library, {
  tells_page_keep__deps: ['$autoResumeAudioContext', '$dynCall'],
  tells_page_keep: function () {},
});
