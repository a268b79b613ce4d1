// The page around the game: what a browser offers that the game's C++ cannot reach. The back
// button, sound at the first touch, a hidden page, notices over the canvas, and the first frame
// for measurements (window.perf, as the peers' pages have it, and the first input acted on).
(function () {
  var page = (Module.huroofPage = { backPresses: 0, guarded: false, touched: false });
  window.perf = { firstFrame: null, frames: 0, firstInput: null };

  function sound() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // The back button goes back one screen: an entry of the page's own stands before it. Browsers
  // skip entries a page added before the player touched it, so it is added at a touch.
  page.guard = function () {
    if (page.guarded) return;
    history.pushState({ huroof: "back" }, "");
    page.guarded = true;
  };
  window.addEventListener("popstate", function (e) {
    if (!page.guarded || (e.state && e.state.huroof)) return;
    page.guarded = false;
    page.backPresses++;
  });
  page.takeBackPresses = function () {
    var n = page.backPresses;
    page.backPresses = 0;
    return n;
  };
  // Back on the menu: on to whatever was before the game. With nothing before, the page stays
  // and the next touch stands the entry up again.
  page.leave = function () {
    history.back();
  };

  // Browsers start sound only from a touch, a click or a key: each one tries until it runs.
  function touched() {
    page.touched = true;
    page.guard();
    var ctx = sound();
    if (ctx && ctx.state === "suspended" && !document.hidden) ctx.resume().catch(function () {});
  }
  ["pointerdown", "pointerup", "touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, touched, true);
  });
  page.soundHidden = function (hidden) {
    var ctx = sound();
    if (!ctx) return;
    if (hidden) ctx.suspend().catch(function () {});
    else if (page.touched) ctx.resume().catch(function () {});
  };

  // No browser gesture takes a drag from the board: the stylesheet turns off panning and
  // zooming on the page, and these cover what it cannot (long presses, old pinch events).
  document.addEventListener("contextmenu", function (e) {
    e.preventDefault();
  });
  document.addEventListener(
    "touchmove",
    function (e) {
      e.preventDefault();
    },
    { passive: false }
  );
  document.addEventListener("gesturestart", function (e) {
    e.preventDefault();
  });

  // Offline play from the next visit on. Registered once the game shows, so the worker's
  // downloads never compete with the first frame's.
  function keepForOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.warn("the game cannot be kept for offline play: " + e.message);
    });
  }

  page.frameShown = function (presents) {
    if (window.perf.firstFrame === null) {
      window.perf.firstFrame = performance.now();
      var loading = document.getElementById("loading");
      if (loading) loading.hidden = true;
      keepForOffline();
    }
    window.perf.frames = presents;
  };

  // The screen stays on while the game asks (a level is open). The browser lets the lock go when
  // the page is hidden: it is asked for again when the page shows.
  var wake = { wanted: false, lock: null, asking: false };
  function lockScreen() {
    if (!wake.wanted || wake.lock || wake.asking || document.hidden || !navigator.wakeLock) return;
    wake.asking = true;
    navigator.wakeLock.request("screen").then(
      function (lock) {
        wake.asking = false;
        if (!wake.wanted) return lock.release();
        wake.lock = lock;
        lock.addEventListener("release", function () {
          if (wake.lock === lock) wake.lock = null;
        });
      },
      function () {
        wake.asking = false; // refused (a battery saver, a policy): the screen dims as usual
      }
    );
  }
  document.addEventListener("visibilitychange", lockScreen);
  page.keepAwake = function (on) {
    wake.wanted = Boolean(on);
    if (wake.wanted) lockScreen();
    else if (wake.lock) {
      var lock = wake.lock;
      wake.lock = null;
      lock.release().catch(function () {});
    }
  };
  page.screenKeptOn = function () {
    return Boolean(wake.lock);
  };

  // A buzz in the hand, where the browser has a motor and allows it (after the first touch).
  page.vibrate = function (pattern) {
    if (page.touched && navigator.vibrate) navigator.vibrate(pattern);
  };

  // A game with nothing moving sleeps: no animation frames, no work. Anything that can change what
  // it shows wakes it, before the game's own handlers see it; so does its next timer.
  var sleeping = false;
  var alarm = 0;
  page.sleep = function (wakeInMs) {
    sleeping = true;
    if (wakeInMs >= 0) alarm = setTimeout(page.wake, Math.ceil(wakeInMs));
  };
  page.wake = function () {
    if (!sleeping) return;
    sleeping = false;
    clearTimeout(alarm);
    Module._huroof_wake();
  };
  [
    "pointerdown", "pointermove", "pointerup", "pointercancel", "mousedown", "mousemove", "mouseup",
    "touchstart", "touchmove", "touchend", "touchcancel", "keydown", "keyup", "wheel", "resize",
    "orientationchange", "focus", "blur", "popstate", "pageshow",
  ].forEach(function (type) {
    window.addEventListener(type, page.wake, true);
  });
  document.addEventListener("visibilitychange", page.wake, true);

  // When the game first acted on the player (the bench's time to interactive).
  page.inputTaken = function () {
    if (window.perf.firstInput === null) window.perf.firstInput = performance.now();
  };

  // A line over the canvas, by topic; null takes it away.
  page.notice = function (topic, text) {
    var box = document.getElementById("notices");
    if (!box) return;
    var line = box.querySelector('[data-topic="' + topic + '"]');
    if (!text) {
      if (line) line.remove();
      return;
    }
    if (!line) {
      line = document.createElement("p");
      line.dataset.topic = topic;
      box.appendChild(line);
    }
    line.textContent = text;
  };
  // The game could not start or go on: said where the canvas was.
  page.error = function (text) {
    var loading = document.getElementById("loading");
    if (loading) loading.hidden = true;
    page.notice("error", text);
    document.body.classList.add("failed");
  };
})();
