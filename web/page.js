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
// frame, which the performance mark "first-frame" also gives, unrounded. The marks
// "module-ready" (the module instantiated and its loader run) and "pictures-decoded" say
// where a load's time went before it (tests/web/first-frame.mjs prints them).
'use strict';

(function () {
  const WIDTH = 320;
  const HEIGHT = 240;
  const CLOCK_MAX = 4294967295;
  const FAILURE_TEXT = 'could not load texture';
  const ADDRESS_TEXT = 'bad address';
  const MODULE_TEXT = 'could not start the demo';
  // The pictures the module names, texture, background and text, fetched before it is there.
  const EARLY_PICTURES = ['data/texture.jpg', 'data/image.jpg', 'data/text.jpg'];

  const root = document.documentElement;
  const canvas = document.getElementById('frame');
  const failure = document.getElementById('failure');
  const readout = document.getElementById('rate');

  function setState(state) {
    if (root.dataset.state !== state) root.dataset.state = state;
  }

  // The system's text (or the page's own headline for what is not a picture's fault), and
  // below it the reason in the desktop's words.
  function fail(reason, headline) {
    canvas.style.display = 'none';
    failure.textContent = (headline || FAILURE_TEXT) + '\n' + reason;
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
  // with its aspect kept. Centred, on whole screen pixels. The place and the size are one
  // transform of the 320x240 canvas: layout would round a length such as 117 / 1.25 px to
  // its 1/64 px grid and leave the edge a fraction off the screen's pixels, where a
  // transform keeps the exact value.
  function layout(across, down) {
    const ratio = window.devicePixelRatio || 1;
    const fit = Math.min(across / WIDTH, down / HEIGHT);
    const scale = fit >= 1 ? Math.floor(fit) : fit;
    const left = Math.floor((across - Math.round(WIDTH * scale)) / 2);
    const top = Math.floor((down - Math.round(HEIGHT * scale)) / 2);
    canvas.style.transform =
      'translate(' + left / ratio + 'px, ' + top / ratio + 'px) scale(' + scale / ratio + ')';
  }

  // The window's size in screen pixels: devicePixelContentBoxSize where the browser gives
  // it (exact where the CSS size times the ratio is not whole, 800.8 x 1.25 px), the CSS
  // size times the ratio elsewhere, and where the two differ by more than the rounding
  // (an emulated ratio reports CSS pixels there). Laid out again on each change: a
  // resize, fullscreen, a zoom that changes the ratio.
  function followWindow() {
    const ratio = function () {
      return window.devicePixelRatio || 1;
    };
    const screenPixels = function (css, device) {
      const scaled = css * ratio();
      return device !== undefined && Math.abs(device - scaled) < 1 ? device : Math.round(scaled);
    };
    if (typeof ResizeObserver !== 'function') {
      const fallback = function () {
        layout(screenPixels(window.innerWidth), screenPixels(window.innerHeight));
      };
      window.addEventListener('resize', fallback);
      fallback();
      return;
    }
    new ResizeObserver(function (entries) {
      const css = entries[0].contentBoxSize[0];
      const device = (entries[0].devicePixelContentBoxSize || [])[0] || {};
      layout(screenPixels(css.inlineSize, device.inlineSize), screenPixels(css.blockSize, device.blockSize));
    }).observe(root, { box: 'device-pixel-content-box' });
    // The first layout at once, before the observer's first report.
    layout(screenPixels(root.clientWidth), screenPixels(root.clientHeight));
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

  // A failure of the page's own files, not of a picture.
  class ModuleError extends Error {}

  // The module's compiled form, from the response that index.html started: it compiles
  // while it downloads where the server says application/wasm; elsewhere it is compiled
  // from its bytes (fetched again where streaming failed), and a file that is missing or
  // no module is named in the page's words rather than the loader's.
  function compileModule(name, started) {
    const file = name + '.wasm';
    async function fromBytes(pending) {
      let response;
      try {
        response = await pending;
      } catch (error) {
        throw new ModuleError(file + ': ' + error.message);
      }
      if (!response.ok) {
        throw new ModuleError(file + ': HTTP ' + response.status + (response.statusText ? ' ' + response.statusText : ''));
      }
      try {
        return await WebAssembly.compile(await response.arrayBuffer());
      } catch (error) {
        throw new ModuleError(file + ': not a module this page can run (' + error.message + ')');
      }
    }
    if (typeof WebAssembly.compileStreaming !== 'function') return fromBytes(started);
    return WebAssembly.compileStreaming(started).catch(function () {
      return fromBytes(fetch(file));
    });
  }

  // The module that this browser runs, as index.html chose and started it (SIMD128 where
  // it validates, scalar elsewhere). Its loader instantiates the module compiled beside
  // it, rather than fetching it only once the loader itself has arrived.
  function loadModule() {
    const name = window.DemoModule.name;
    const compiled = compileModule(name, window.DemoModule.response);
    compiled.catch(function () {});  // reported below, once the loader is there
    let instantiated = null;
    const instantiating = new Promise(function (resolve, reject) {
      instantiated = { resolve: resolve, reject: reject };
    });
    function instantiateWasm(imports, receive) {
      compiled
        .then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            receive(instance, module);
          });
        })
        .then(instantiated.resolve, instantiated.reject);
      return {};
    }
    const loaderRan = window.DemoModule.loader.catch(function () {
      throw new ModuleError(name + '.js: could not be loaded');
    });
    return loaderRan.then(function () {
      const created = window.createDemoModule({ instantiateWasm: instantiateWasm });
      return Promise.all([created, instantiating]).then(
        function (loaded) {
          return loaded[0];
        },
        function (error) {
          if (error instanceof ModuleError) throw error;
          throw new ModuleError(name + '.wasm: ' + (error && error.message ? error.message : error));
        });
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
  // cannot be used gives the reason as soon as the ones before it are in. null when all
  // three are in place.
  async function usePictures(module, downloads) {
    for (let slot = 0; slot < downloads.length; ++slot) {
      const reason = decodePicture(module, slot, await downloads[slot]);
      if (reason !== null) return reason;
    }
    return null;
  }

  function decodePicture(module, slot, picture) {
    if (picture.reason) return picture.reason;
    if (picture.tooLarge !== undefined) return module.UTF8ToString(module._web_picture_too_large(slot, picture.tooLarge));
    const size = picture.bytes.length;
    const at = module._web_picture_bytes(slot, size);
    if (at === 0) return picture.path + ': out of memory';
    module.HEAPU8.set(picture.bytes, at);
    if (!module._web_picture_decode(slot, size)) return module.UTF8ToString(module._web_error());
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
      fail(error.message, error.inAddress ? ADDRESS_TEXT : FAILURE_TEXT);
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
      if (!root.dataset.firstFrame) {
        performance.mark('first-frame');
        root.dataset.firstFrame = String(Math.round(performance.now()));
      }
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

    followWindow();
    canvas.style.display = 'block';
    if (rate) readout.style.display = 'block';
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
      fail(error.message, ADDRESS_TEXT);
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
    // The pictures' fetches start at once, beside the module's, under the names the
    // module gives them (it keeps them for the desktop too); a picture that the module
    // names otherwise is fetched as it says once it is there. Whatever the end, the
    // downloads still running are stopped.
    const stops = [];
    const download = function (path) {
      return window.DemoDownload.picture(path, stops);
    };
    const early = EARLY_PICTURES.map(download);
    loadModule()
      .then(function (module) {
        const pictures = picturePaths(module).map(function (path, slot) {
          return path === EARLY_PICTURES[slot] ? early[slot] : download(path);
        });
        performance.mark('module-ready');
        return usePictures(module, pictures).then(function (reason) {
          if (reason !== null) {
            fail(reason);
            return;
          }
          performance.mark('pictures-decoded');
          show(module, params, start);
        });
      })
      .catch(function (error) {
        fail(error.message, error instanceof ModuleError ? MODULE_TEXT : FAILURE_TEXT);
      })
      .finally(function () {
        for (const stop of stops) stop();
      });
  }

  start();
})();
