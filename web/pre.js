// The page's side of the game, run before it starts: the player's files kept in IndexedDB, the frame
// figures, and the manners of a phone's app: pause when hidden, back closes the open panel, sound that
// starts with the first touch, vibration.

// The player's folder is loaded from IndexedDB before main runs, so the first read of the save sees it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/player');
  FS.mount(IDBFS, {}, '/player');
  addRunDependency('player-files');
  FS.syncfs(true, function (err) {
    if (err) Module.pinlockStorageProblem('could not read the saved game (' + err + ')');
    removeRunDependency('player-files');
  });
});

// Copies the player's folder out to IndexedDB. A request waits for the running frame to end (a commit
// is finished by then); one copy runs at a time and a request during it makes one more afterwards.
Module.pinlockSave = {
  scheduled: false,
  inFlight: false,
  again: false,
  flushes: 0,
  requested: 0,
  failed: false,
  requestFlush: function () {
    this.requested++;
    if (this.scheduled) return;
    this.scheduled = true;
    var save = this;
    Promise.resolve().then(function () {
      save.scheduled = false;
      save.start();
    });
  },
  start: function () {
    if (this.inFlight) {
      this.again = true;
      return;
    }
    this.inFlight = true;
    var save = this;
    FS.syncfs(false, function (err) {
      save.inFlight = false;
      if (err) {
        if (!save.failed) Module.pinlockStorageProblem('progress is not being kept in this browser (' + err + ')');
        save.failed = true;
      } else {
        save.flushes++;
      }
      if (save.again) {
        save.again = false;
        save.start();
      }
    });
  },
  idle: function () {
    return !this.scheduled && !this.inFlight;
  },
};

// Files written without a sync (analytics, notifications) are copied now and then, and when the page
// is hidden or left: on a phone that is often the last moment the page gets.
setInterval(function () { Module.pinlockSave.requestFlush(); }, 10000);
document.addEventListener('visibilitychange', function () {
  var shown = document.visibilityState !== 'hidden';
  if (!shown) Module.pinlockSave.requestFlush();
  // Hidden, the game stops where it is and is silent; shown, it goes on from there.
  if (Module.calledRun) Module._pinlock_page_shown(shown ? 1 : 0);
  pinlockSound(shown);
});

// Browsers start sound only inside a touch's end, a click or a key (iOS only on the end of a touch),
// and may suspend it while the page is away: it is resumed on each of those and when the page comes back.
function pinlockSound(on) {
  var context = Module.SDL2 && Module.SDL2.audioContext;
  if (!context) return;
  if (on && context.state !== 'running' && document.visibilityState !== 'hidden') context.resume();
  if (!on && context.state === 'running') context.suspend();
}
['touchend', 'click', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function () { pinlockSound(true); pinlockBackTrap(); }, true);
});

// The back gesture (and the browser's back button) closes the open panel, as on a phone, and on the
// board does nothing: one history entry of the page's own stands in front of the page, and each back
// that takes it is handed to the game and puts it back. Browsers honour an entry only once the player
// has touched the page.
var pinlockTrapped = false;
function pinlockBackTrap() {
  if (pinlockTrapped) return;
  pinlockTrapped = true;
  history.pushState({ pinlock: 'game' }, '');
}
window.addEventListener('popstate', function () {
  if (!pinlockTrapped) return;
  history.pushState({ pinlock: 'game' }, '');
  if (Module.calledRun) Module._pinlock_back();
});
window.addEventListener('pagehide', function () { Module.pinlockSave.requestFlush(); });

// The edges of the screen a notch or a home bar covers, in CSS pixels (top, right, bottom, left), as the
// page's stylesheet measures them; the game's frames read them.
Module.pinlockMeasureSafeArea = function () {
  var probe = document.getElementById('safe-area');
  if (!probe) return;
  var style = getComputedStyle(probe);
  Module.pinlockSafeArea = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'].map(function (side) {
    return parseFloat(style[side]) || 0;
  });
};
Module.pinlockMeasureSafeArea();
window.addEventListener('resize', Module.pinlockMeasureSafeArea);

// Frame figures: the time each animation frame spent in the game (input, steps, drawing).
Module.pinlockFrames = {
  frames: 0,
  steps: 0,
  firstFrameAt: 0,
  work: [],
  report: function (workMs, steps) {
    if (this.frames === 0) {
      this.firstFrameAt = performance.now();
      Module.pinlockShown();
    }
    this.frames++;
    this.steps += steps;
    if (steps > 0) {
      this.work.push(workMs);
      if (this.work.length > 2000) this.work.shift();
    }
  },
};

// Where the player sees what went wrong.
Module.pinlockStorageProblem = Module.pinlockStorageProblem || function (text) { console.warn(text); };
Module.pinlockFailed = Module.pinlockFailed || function (text) { console.error(text); };
Module.pinlockShown = Module.pinlockShown || function () {};

// From the browser's console: pinlockDownload('analytics.jsonl') saves one of the player's files.
window.pinlockDownload = function (name) {
  var bytes = FS.readFile('/player/' + name);
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  link.click();
  URL.revokeObjectURL(link.href);
};
