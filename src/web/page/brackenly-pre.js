// The page's side of the game, run inside the module before main: the data folder in the browser's
// storage, the command line, the sound context, the back gesture and the page's life.
//
// The data folder /data is kept in IndexedDB (IDBFS): it is read back in full before the game
// starts, and every file the game finishes writing (its saves rename a finished temporary file over
// the old one) is copied to the browser's storage straight away, in one transaction, so a tab that
// is closed keeps every save that completed before it.
var Brackenly = (Module.brackenly = Module.brackenly || {});
Brackenly.syncs = 0;
Brackenly.syncing = false;
Brackenly.syncAgain = false;

Brackenly.failures = 0;
Brackenly.syncStorage = function () {
  if (Brackenly.syncing) {
    Brackenly.syncAgain = true;
    return;
  }
  Brackenly.syncing = true;
  FS.syncfs(false, function (err) {
    Brackenly.syncing = false;
    if (err) {
      // Nothing of this copy was kept (it is one transaction); the next one tries again.
      Brackenly.failures++;
      console.error("brackenly: the browser's storage refused the data folder: " + err);
      setTimeout(Brackenly.syncStorage, Math.min(5000, 100 * Brackenly.failures));
    } else {
      Brackenly.failures = 0;
      Brackenly.syncs++;
    }
    if (Brackenly.syncAgain) {
      Brackenly.syncAgain = false;
      Brackenly.syncStorage();
    }
  });
};
// A save's last rename asks for a copy; it starts as soon as the frame that saved is over, when every
// file of that frame is complete and no temporary file is left half way.
Brackenly.requestSync = function () {
  if (Brackenly.syncRequested) return;
  Brackenly.syncRequested = true;
  Promise.resolve().then(function () {
    Brackenly.syncRequested = false;
    Brackenly.syncStorage();
  });
};

(function () {
  var query = new URLSearchParams(typeof location !== "undefined" ? location.search : "");
  var args = ["--data-dir", "/data"];
  // Harmless switches a tester may add to the address; nothing here can point the game elsewhere.
  if (query.has("autoplay")) args.push("--autoplay");
  if (/^[0-9]{1,10}$/.test(query.get("seed") || "")) args.push("--seed", query.get("seed"));
  Module.arguments = args;

  if (!Module.canvas) Module.canvas = document.getElementById("canvas");
  if (!Module.print) Module.print = function (text) { console.log(text); };
  if (!Module.printErr) Module.printErr = function (text) { console.warn(text); };

  // The sound context starts suspended; the first touch (or click, or key) lets it play.
  var Context = window.AudioContext || window.webkitAudioContext;
  Brackenly.context = null;
  if (Context) {
    try {
      Brackenly.context = new Context({ latencyHint: "interactive" });
    } catch (e) {
      Brackenly.context = null;
    }
  }
  Module.brackenlyAudio = { context: Brackenly.context, next: 0, paused: false, unlocked: false };

  // Browsers let a page start sound and add a history step only in answer to the player's touch,
  // which counts from the finger's lift (touchend), a click or a key; until the sound runs, each such
  // event tries again.
  var unlockEvents = ["touchend", "mousedown", "pointerup", "keydown", "click"];
  var historyStep = false;
  var unlock = function () {
    var audio = Module.brackenlyAudio;
    audio.unlocked = true;
    // One step of the page's history for the back gesture to take; it is put back each time, so
    // the gesture is the game's back key for as long as the page is shown.
    if (!historyStep) {
      historyStep = true;
      history.pushState({ brackenly: true }, "");
    }
    if (!audio.context) return;
    if (audio.paused) return;
    audio.context.resume().then(function () {
      if (audio.context.state !== "running") return;
      unlockEvents.forEach(function (type) {
        window.removeEventListener(type, unlock, true);
      });
    }, function () {});
  };
  unlockEvents.forEach(function (type) {
    window.addEventListener(type, unlock, true);
  });
  window.addEventListener("popstate", function () {
    if (Module._brackenly_back) Module._brackenly_back();
    history.pushState({ brackenly: true }, "");
  });
  // The tab closing: the game pauses, which saves, and the save goes to the storage at once.
  window.addEventListener("pagehide", function () {
    if (Module._brackenly_page_hidden) Module._brackenly_page_hidden(1);
  });
  window.addEventListener("pageshow", function (e) {
    if (e.persisted && Module._brackenly_page_hidden) Module._brackenly_page_hidden(document.hidden ? 1 : 0);
  });

  Module.preRun = [].concat(Module.preRun || [], [
    function () {
      ENV.BRACKENLY_ASSETS_DIR = "/assets";
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      var rename = FS.rename;
      FS.rename = function (from, to) {
        rename(from, to);
        if (to.indexOf("/data/") === 0 && !/\.tmp$/.test(to)) Brackenly.requestSync();
      };
      addRunDependency("brackenly-storage");
      FS.syncfs(true, function (err) {
        if (err) console.error("brackenly: the saved data could not be read from the browser's storage: " + err);
        removeRunDependency("brackenly-storage");
      });
      // Whoever serves the page may put a settings file beside it (for example the collector's
      // address); it overrides the build's settings as --settings does on the desktop.
      addRunDependency("brackenly-settings");
      fetch("brackenly-settings.json", { cache: "no-store" })
        .then(function (r) { return r.ok ? r.text() : null; })
        .catch(function () { return null; })
        .then(function (text) {
          if (text) {
            FS.writeFile("/page-settings.json", text);
            Module.arguments.push("--settings", "/page-settings.json");
          }
          removeRunDependency("brackenly-settings");
        });
    },
  ]);
})();
