// The page's clock and what the keys do to it, as on the desktop: milliseconds of
// performance.now() plus an offset, wrapping at 2^32 like the desktop's clock, so that a
// pause and a resume lose nothing; while paused, steps of one refresh (1000/60 ms,
// rounded to whole milliseconds from the point of the pause, so 600 steps are exactly
// 10 s) or of one second. And the frame rate, counted over a second or more.
'use strict';

window.DemoPlayback = (function () {
  const REFRESH_MS = 1000 / 60;

  function now() {
    return Math.floor(performance.now());
  }

  // start: the clock value to start from, or null for the page's own clock.
  function create(start, paused) {
    let offset = start === null ? 0 : start - now();
    let held = null;  // while paused: { base, refreshes }

    function running() {
      return (offset + now()) >>> 0;
    }
    // 1000/60 has no halves among its multiples, so rounding is the same both ways.
    function heldValue() {
      return (held.base + Math.round(held.refreshes * REFRESH_MS)) >>> 0;
    }

    const playback = {
      paused: function () {
        return held !== null;
      },
      value: function () {
        return held !== null ? heldValue() : running();
      },
      // Holds shown, the clock value of the frame on the screen.
      pause: function (shown) {
        if (held === null) held = { base: shown, refreshes: 0 };
      },
      // The animation goes on from the frame held.
      resume: function () {
        if (held === null) return;
        offset = heldValue() - now();
        held = null;
      },
      stepRefreshes: function (count) {
        if (held !== null) held.refreshes += count;
      },
      stepSeconds: function (count) {
        if (held !== null) held.base += 1000 * count;
      },
    };
    // start itself, not the clock read again a moment later, which may be 1 ms on.
    if (paused) playback.pause(start === null ? running() : start >>> 0);
    return playback;
  }

  // Frames counted until a second or more has gone by; then their rate, rounded.
  function createRate() {
    let since = now();
    let frames = 0;
    return {
      // The rate when a second is complete, else null.
      frame: function () {
        ++frames;
        const elapsed = now() - since;
        if (elapsed < 1000) return null;
        const rate = Math.round((frames * 1000) / elapsed);
        since += elapsed;
        frames = 0;
        return rate;
      },
    };
  }

  return { create: create, createRate: createRate };
})();
