// Runs inside the game's module before it starts (--pre-js).
//
// The saved files: SDL's folder for them (/libsdl/Tells/Tells/) lives on Emscripten's IDBFS,
// which is filled from the browser's IndexedDB before main() runs, so the game reads last
// visit's records as it starts. Module.tellsPersist copies the folder back after a save (the
// game calls it once a record is written): one IndexedDB transaction holds every changed file,
// so the browser has the old record or the new one, never a part; a save made while a copy is
// under way is copied right after it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('tells-saved-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Tells: the saved files could not be read from this browser', error);
    removeRunDependency('tells-saved-files');
  });
});

Module['tellsSaves'] = { asked: 0, done: 0, failed: 0 };
(function () {
  var running = false;
  var again = false;
  function copy() {
    running = true;
    var asked = Module['tellsSaves'].asked;
    FS.syncfs(false, function (error) {
      if (error) {
        Module['tellsSaves'].failed++;
        console.warn('Tells: a save could not be kept in this browser', error);
      } else {
        Module['tellsSaves'].done = asked;
      }
      if (again) {
        again = false;
        copy();
      } else {
        running = false;
      }
    });
  }
  Module['tellsPersist'] = function () {
    Module['tellsSaves'].asked++;
    if (running) {
      again = true;
    } else {
      copy();
    }
  };
})();
