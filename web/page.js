// The demo in a web page. The frame comes from the WebAssembly module, drawn by the same
// core as the desktop's from the page's clock; this script only fetches the pictures,
// keeps the canvas at the largest whole multiple of the frame that fits the window, and
// asks for one frame per animation frame of the browser.
//   index.html            the animation
//   index.html?t=T        the frame of clock value T (0 to 4294967295), held
//   index.html?paused     the first frame, held
//   index.html?fps        the frames per second in a corner, once a second
//   index.html?scalar     the module without SIMD128 even where the browser has it
//   index.html?stage=NAME a view inside the frame: map, crossfade, final, texture
//   index.html?grid       the grid over the view (stage_view.js has the views' keys)
// Keys as on the desktop: Space holds the frame and goes on from it; while held, Left
// and Right step by one refresh, Page Up and Page Down by one second.
// The document element's data-state says where the page is: loading, running, still
// (a frame is held) or failed; data-clock is the clock value of the frame on
// the canvas, and data-first-frame the milliseconds from the page's start to its first
// frame.
'use strict';

(function () {
  const WIDTH = 320;
  const HEIGHT = 240;
  const CLOCK_MAX = 4294967295;
  const FAILURE_TEXT = 'could not load texture';
  // A function that returns i8x16.popcnt(i8x16.splat(0)): only a browser with wasm
  // SIMD128 accepts it.
  const SIMD_PROBE = new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0,
    253, 15, 253, 98, 11,
  ]);

  const root = document.documentElement;
  const canvas = document.getElementById('frame');
  const failure = document.getElementById('failure');
  const readout = document.getElementById('rate');

  function setState(state) {
    if (root.dataset.state !== state) root.dataset.state = state;
  }

  // The system's text, and below it the reason in the desktop's words.
  function fail(reason) {
    canvas.style.display = 'none';
    failure.textContent = FAILURE_TEXT + '\n' + reason;
    failure.style.display = 'block';
    setState('failed');
  }

  // ?t=T as a clock value; null without one; an Error for anything else.
  function startClock(params) {
    if (!params.has('t')) return null;
    const text = params.get('t');
    if (!/^[0-9]{1,10}$/.test(text) || Number(text) > CLOCK_MAX) {
      throw new Error('t must be a whole number from 0 to ' + CLOCK_MAX + ', not "' + text + '"');
    }
    return Number(text);
  }

  // The largest whole multiple of the frame that fits, in the screen's own pixels so that
  // every frame pixel covers the same number of them; below 1x the frame is scaled down
  // with its aspect kept. Centred, on whole screen pixels.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const across = Math.round(window.innerWidth * ratio);
    const down = Math.round(window.innerHeight * ratio);
    const fit = Math.min(across / WIDTH, down / HEIGHT);
    const scale = fit >= 1 ? Math.floor(fit) : fit;
    const width = Math.round(WIDTH * scale);
    const height = Math.round(HEIGHT * scale);
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    canvas.style.left = Math.floor((across - width) / 2) / ratio + 'px';
    canvas.style.top = Math.floor((down - height) / 2) / ratio + 'px';
  }

  // Fullscreen needs a gesture of the user: a click, F11 or Alt+Enter.
  function enterFullscreen() {
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen().catch(function () {});
  }

  function leaveFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
  }

  function onFullscreenKey(event) {
    const f11 = event.key === 'F11';
    const altEnter = event.key === 'Enter' && event.altKey;
    if (f11 || altEnter) {
      event.preventDefault();  // the browser's own F11 would fill the screen its own way
      if (event.repeat) return true;
      if (document.fullscreenElement) leaveFullscreen();
      else enterFullscreen();
      return true;
    }
    if (event.key === 'Escape') {
      leaveFullscreen();
      return true;
    }
    return false;
  }

  // Space, and the steps while a frame is held; true for a key that moves the clock.
  function onClockKey(event, playback, shown) {
    const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], PageUp: [0, 1], PageDown: [0, -1] };
    if (event.key === ' ') {
      event.preventDefault();
      if (event.repeat) return false;
      if (playback.paused()) playback.resume();
      else playback.pause(shown);
      return true;
    }
    const step = steps[event.key];
    if (!step || !playback.paused()) return false;
    event.preventDefault();
    playback.stepRefreshes(step[0]);
    playback.stepSeconds(step[1]);
    return true;
  }

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = function () {
        reject(new Error(src + ': could not be loaded'));
      };
      document.head.appendChild(script);
    });
  }

  // The module that this browser runs: SIMD128 where it validates, scalar elsewhere.
  function loadModule(params) {
    const simd = !params.has('scalar') && WebAssembly.validate(SIMD_PROBE);
    const name = simd ? 'demo-simd' : 'demo-scalar';
    return loadScript(name + '.js').then(function () {
      return window.createDemoModule().catch(function (error) {
        throw new Error(name + '.wasm: ' + (error && error.message ? error.message : error));
      });
    });
  }

  // A picture's bytes, or the reason it could not be had: the HTTP status, or the
  // browser's word for a failed fetch.
  function fetchPicture(path) {
    return fetch(path).then(
      function (response) {
        if (!response.ok) {
          const status = 'HTTP ' + response.status + (response.statusText ? ' ' + response.statusText : '');
          return { path: path, reason: path + ': ' + status };
        }
        return response.arrayBuffer().then(function (buffer) {
          return { path: path, bytes: new Uint8Array(buffer) };
        });
      },
      function (error) {
        return { path: path, reason: path + ': ' + error.message };
      });
  }

  function picturePaths(module) {
    const paths = [];
    for (let slot = 0; ; ++slot) {
      const at = module._web_picture_path(slot);
      if (at === 0) return paths;
      paths.push(module.UTF8ToString(at));
    }
  }

  // Texture, background, text in this order, as the desktop loads them: the first that
  // cannot be used gives the reason. null when all three are in place.
  function decodePictures(module, pictures) {
    for (let slot = 0; slot < pictures.length; ++slot) {
      const picture = pictures[slot];
      if (picture.reason) return picture.reason;
      const size = picture.bytes.length;
      const at = module._web_picture_bytes(slot, size);
      if (at === 0) return picture.path + ': out of memory';
      module.HEAPU8.set(picture.bytes, at);
      if (!module._web_picture_decode(slot, size)) return module.UTF8ToString(module._web_error());
    }
    return null;
  }

  function show(module, params, start) {
    const at = module._web_start();
    if (at === 0) {
      fail(module.UTF8ToString(module._web_error()));
      return;
    }
    // The module's memory never grows, so this view of the canvas bytes stays valid.
    const image = new ImageData(
      new Uint8ClampedArray(module.HEAPU8.buffer, at, WIDTH * HEIGHT * 4), WIDTH, HEIGHT);
    const context = canvas.getContext('2d');
    // ?t=T holds the frame of T, as a link to one frame must.
    const playback = window.DemoPlayback.create(start, start !== null || params.has('paused'));
    const rate = params.has('fps') ? window.DemoPlayback.createRate() : null;
    let views;
    try {
      views = window.DemoViews.create(module, params);
    } catch (error) {
      fail(error.message);
      return;
    }
    let shown = null;
    let viewChosen = false;  // a view key since the last frame: a held frame is drawn again

    function draw(ticks) {
      module._web_step(ticks);
      context.putImageData(image, 0, 0);
      views.show(ticks);
      shown = ticks;
      root.dataset.clock = String(ticks);
      if (!root.dataset.firstFrame) root.dataset.firstFrame = String(Math.round(performance.now()));
    }
    // One frame per animation frame while it runs; a held frame is drawn again only
    // when a step has moved it.
    function frame() {
      const ticks = playback.value();
      if (!playback.paused() || ticks !== shown || viewChosen) draw(ticks);
      viewChosen = false;
      setState(playback.paused() ? 'still' : 'running');
      const perSecond = rate ? rate.frame() : null;
      if (perSecond !== null) readout.textContent = perSecond + ' fps';
      window.requestAnimationFrame(frame);
    }

    layout();
    canvas.style.display = 'block';
    if (rate) readout.style.display = 'block';
    window.addEventListener('resize', layout);
    document.addEventListener('fullscreenchange', layout);
    document.addEventListener('keydown', function (event) {
      if (onFullscreenKey(event) || onClockKey(event, playback, shown)) return;
      if (views.onKey(event)) viewChosen = true;
    });
    canvas.addEventListener('click', enterFullscreen);
    frame();
  }

  function start() {
    setState('loading');
    const params = new URLSearchParams(window.location.search);
    let start;
    try {
      start = startClock(params);
    } catch (error) {
      fail(error.message);
      return;
    }
    // Browsers fetch nothing for a page opened as a file, neither module nor pictures.
    if (window.location.protocol === 'file:') {
      fail('the page must come from a web server, not from a file (scripts/run.sh --web serves it)');
      return;
    }
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.validate !== 'function') {
      fail('this browser has no WebAssembly');
      return;
    }
    // The pictures' names come from the module, which keeps them for the desktop too;
    // the three are then fetched at the same time.
    loadModule(params)
      .then(function (module) {
        return Promise.all(picturePaths(module).map(fetchPicture)).then(function (pictures) {
          const reason = decodePictures(module, pictures);
          if (reason !== null) fail(reason);
          else show(module, params, start);
        });
      })
      .catch(function (error) {
        fail(error.message);
      });
  }

  start();
})();
