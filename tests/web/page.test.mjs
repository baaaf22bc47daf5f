// The web page in Debian's chromium, headless, driven by playwright-core: served on
// 127.0.0.1 by this test from a copy of the built site with pictures made here (not the
// project's), its canvas and what the window shows compared byte for byte with the
// native demo-render's frames, its layout at several window sizes, the fullscreen keys,
// and the message of every kind of picture that cannot be used.
//   SITE        the built site (default build-web/site)
//   DEMO_RENDER the native demo-render (default build/bin/demo-render)
//   CHROMIUM    the browser (default: chromium, chromium-browser or google-chrome on PATH)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, launchBrowserForContexts, repo, startServer } from './browser.mjs';
import { startFaultServer } from './fault_server.mjs';
import { decodePng } from './png.mjs';

const site = path.resolve(repo, process.env.SITE || 'build-web/site');
const demoRender = path.resolve(repo, process.env.DEMO_RENDER || 'build/bin/demo-render');
const WIDTH = 320;
const HEIGHT = 240;
// The clock values that the other targets' frame checks use.
const TICKS = [0, 1, 999, 1570, 4712, 123456, 2718281, 86400000, 2147483647, 4294967295];

// Folders of the site beside each other, each with its own pictures: the good ones, and
// one folder for each way image.jpg can fail.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'web-page-test-'));
const BROKEN = {
  missing: null,
  notjpeg: (file) => fs.writeFileSync(file, 'this is not a picture\n'),
  wrongsize: (file) => magick(['-size', '100x100', 'xc:orange', file]),
  truncated: (file) => {
    const whole = fs.readFileSync(path.join(work, 'full/data/image.jpg'));
    fs.writeFileSync(file, whole.subarray(0, whole.length >> 1));
  },
};

function magick(args) {
  execFileSync('convert', args);
}

function makeSite(name) {
  const dir = path.join(work, name);
  fs.mkdirSync(path.join(dir, 'data'), { recursive: true });
  for (const file of fs.readdirSync(site)) {
    if (file !== 'data') fs.copyFileSync(path.join(site, file), path.join(dir, file));
  }
  return dir;
}

function makeSites() {
  const full = makeSite('full');
  magick(['-seed', '5', '-size', '256x256', 'plasma:fractal', '-quality', '92', `${full}/data/texture.jpg`]);
  magick(['-seed', '6', '-size', '320x240', 'plasma:fractal', '-quality', '85', `${full}/data/image.jpg`]);
  magick(['-seed', '7', '-size', '320x240', 'gradient:black-white', '-swirl', '270', '-quality', '95',
    `${full}/data/text.jpg`]);
  for (const [name, spoil] of Object.entries(BROKEN)) {
    const dir = makeSite(name);
    for (const picture of ['texture.jpg', 'text.jpg']) {
      fs.copyFileSync(`${full}/data/${picture}`, `${dir}/data/${picture}`);
    }
    if (spoil) spoil(`${dir}/data/image.jpg`);
  }
}

// The native frame of ticks as the canvas holds it: R, G, B, 255 for each frame word; a
// view inside it with demo-render's --stage and --grid in view.
function nativeFrame(ticks, view = []) {
  const out = path.join(work, `frame-${ticks}${view.join('')}.raw`);
  execFileSync(demoRender, ['--data', `${work}/full/data`, '--ticks', String(ticks), ...view, '--out', out]);
  const words = fs.readFileSync(out);
  const rgba = Buffer.alloc(words.length);
  for (let i = 0; i < words.length; i += 4) {
    rgba[i] = words[i + 2];
    rgba[i + 1] = words[i + 1];
    rgba[i + 2] = words[i];
    rgba[i + 3] = 255;
  }
  return rgba;
}

// What the native program says of picture in folder: the reason after the file's name.
function nativeReason(folder, picture = 'image.jpg') {
  try {
    execFileSync(demoRender, ['--data', `${work}/${folder}/data`, '--ticks', '0',
      '--out', path.join(work, 'unused.raw')], { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (error) {
    const line = error.stderr.toString().split('\n')[0];
    return line.slice(line.indexOf(`${picture}: `) + picture.length + 2);
  }
  throw new Error(`demo-render drew a frame from ${folder}`);
}

let server;
let base;
let browser;

// A page of the one browser context (a persistent one, for its fresh profile), its
// window viewport.width x viewport.height.
async function newPage(viewport = { width: WIDTH, height: HEIGHT }) {
  const page = await browser.newPage();
  await page.setViewportSize(viewport);
  return page;
}

async function openPage(address, viewport, prepare) {
  const page = await newPage(viewport);
  if (prepare) await page.addInitScript(prepare);
  await page.goto(base + address);
  await page.waitForFunction(() => ['still', 'running', 'failed'].includes(document.documentElement.dataset.state));
  return page;
}

function canvasBytes(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('frame');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { clock: Number(document.documentElement.dataset.clock), pixels: Array.from(pixels) };
  });
}

function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('frame').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

function failureText(page) {
  return page.evaluate(() => ({
    state: document.documentElement.dataset.state,
    text: document.getElementById('failure').innerText,
    canvasShown: getComputedStyle(document.getElementById('frame')).display !== 'none',
  }));
}

// The first pixel where a screenshot of the window differs from the frame shown scaled
// by scale at (left, top) with black around it; null when none does.
function screenMismatch(shot, frame, scale, left, top) {
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const fx = Math.floor((x - left) / scale), fy = Math.floor((y - top) / scale);
      const inside = x >= left && y >= top && fx < WIDTH && fy < HEIGHT;
      const at = 4 * (y * shot.width + x);
      for (let k = 0; k < 3; ++k) {
        const want = inside ? frame[4 * (fy * WIDTH + fx) + k] : 0;
        if (shot.rgba[at + k] !== want) return { x, y, channel: k, got: shot.rgba[at + k], want };
      }
    }
  }
  return null;
}

before(async () => {
  makeSites();
  ({ server, base } = await startServer(work));
  browser = await launchBrowser(fs.mkdtempSync(path.join(work, 'profile-')));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  fs.rmSync(work, { recursive: true, force: true });
});

describe('the frame of ?t=', () => {
  for (const module of ['', '&scalar']) {
    test(`equals the native frame at every clock value of the table${module ? ', scalar module' : ''}`, async () => {
      const page = await newPage();
      for (const ticks of TICKS) {
        await page.goto(`${base}full/index.html?t=${ticks}${module}`);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'still');
        const got = await canvasBytes(page);
        assert.equal(got.clock, ticks);
        assert.ok(Buffer.from(got.pixels).equals(nativeFrame(ticks)), `canvas at ticks ${ticks}`);
      }
      await page.close();
    });
  }

  test('without SIMD128 the page loads the scalar module, with the same frame', async () => {
    const requested = [];
    const page = await newPage();
    page.on('request', (request) => requested.push(path.basename(new URL(request.url()).pathname)));
    await page.addInitScript(() => {
      const validate = WebAssembly.validate;
      // The probe is the only module this small; every other is let through.
      WebAssembly.validate = (bytes) => (bytes.length < 64 ? false : validate(bytes));
    });
    await page.goto(`${base}full/index.html?t=123456`);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'still');
    assert.ok(requested.includes('demo-scalar.wasm'), requested.join(' '));
    assert.ok(!requested.includes('demo-simd.wasm'), requested.join(' '));
    assert.ok(Buffer.from((await canvasBytes(page)).pixels).equals(nativeFrame(123456)));
    await page.close();
  });

  test('stays on its frame', async () => {
    const page = await openPage('full/index.html?t=2718281');
    const first = await canvasBytes(page);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.deepEqual(await canvasBytes(page), first);
    await page.close();
  });

  test('a value that is not a clock value is named', async () => {
    for (const bad of ['-1', '4294967296', '12abc', '']) {
      const page = await openPage(`full/index.html?t=${bad}`);
      const shown = await failureText(page);
      assert.equal(shown.state, 'failed', bad);
      assert.match(shown.text, /^bad address\nt must be a whole number from 0 to 4294967295/, bad);
      await page.close();
    }
  });
});

// What a load asks of the server before its first frame: the module, its loader and the
// pictures, each once (a preload that the page's own request does not match fetches its
// file twice), and none of the page's own scripts, which are in index.html; the module as
// application/wasm, which it needs to compile while it downloads. A repeat load, which
// takes every file from the browser's cache once the server has confirmed it, asks the same.
test('a load and a repeat load ask for the module, its loader and the pictures once each before the first frame', async () => {
  const page = await newPage();
  const types = new Map();
  page.on('response', (response) => types.set(new URL(response.url()).pathname, response.headers()['content-type']));
  for (const load of ['load', 'repeat load']) {
    await page.goto(`${base}full/index.html?t=123456`);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'still');
    const requested = await page.evaluate(() => {
      const first = performance.getEntriesByName('first-frame')[0].startTime;
      return performance.getEntriesByType('resource').filter((entry) => entry.startTime < first)
        .map((entry) => new URL(entry.name).pathname.replace(/^\/full\//, ''));
    });
    assert.deepEqual(requested.sort(),
      ['data/image.jpg', 'data/text.jpg', 'data/texture.jpg', 'demo-simd.js', 'demo-simd.wasm'], load);
  }
  assert.equal(types.get('/full/demo-simd.wasm'), 'application/wasm');
  await page.close();
});

test('the running page draws the frame of its own clock', async () => {
  const page = await openPage('full/index.html');
  const drawn = await canvasBytes(page);
  assert.equal((await failureText(page)).state, 'running');
  const now = await page.evaluate(() => Math.floor(performance.now()));
  assert.ok(drawn.clock <= now, `clock ${drawn.clock} after the page's ${now}`);
  assert.ok(Buffer.from(drawn.pixels).equals(nativeFrame(drawn.clock)), `frame of ${drawn.clock}`);
  await page.close();
});

describe('the window', () => {
  // The largest whole multiple that fits, centred; below 1x scaled down, aspect kept.
  const SIZES = [
    { viewport: [320, 240], box: [0, 0, 320, 240] },
    { viewport: [640, 480], box: [0, 0, 640, 480] },
    { viewport: [700, 500], box: [30, 10, 640, 480] },
    { viewport: [1000, 600], box: [180, 60, 640, 480] },
    { viewport: [1300, 730], box: [170, 5, 960, 720] },
    { viewport: [200, 300], box: [0, 75, 200, 150] },
  ];
  for (const { viewport, box } of SIZES) {
    test(`${viewport[0]}x${viewport[1]} shows the frame at ${box[2]}x${box[3]} at (${box[0]}, ${box[1]})`, async () => {
      const page = await openPage('full/index.html?t=86400000', { width: viewport[0], height: viewport[1] });
      assert.deepEqual(await canvasBox(page), { left: box[0], top: box[1], width: box[2], height: box[3] });
      await page.close();
    });
  }

  // What the window shows, not only the canvas: every screen pixel is its frame pixel,
  // sharp, with black around the frame.
  for (const [width, height, scale, left, top] of [[320, 240, 1, 0, 0], [700, 500, 2, 30, 10]]) {
    test(`a screenshot at ${width}x${height} is the frame at ${scale}x, pixel for pixel`, async () => {
      const page = await openPage('full/index.html?t=4712', { width, height });
      const shot = decodePng(await page.screenshot());
      assert.equal(shot.width, width);
      assert.equal(screenMismatch(shot, nativeFrame(4712), scale, left, top), null);
      await page.close();
    });
  }

  // At every devicePixelRatio the frame covers whole device pixels, k x k for each of its
  // own at the largest whole k that fits, centred on the device-pixel grid: the
  // screenshot, in device pixels, is the frame exactly.
  test('at a devicePixelRatio of 1, 1.25, 1.5, 1.75, 2 and 3 every device pixel is its frame pixel', async () => {
    const frame = nativeFrame(4712);
    const own = await launchBrowserForContexts();
    try {
      for (const ratio of [1, 1.25, 1.5, 1.75, 2, 3]) {
        const context = await own.newContext({ viewport: { width: 700, height: 500 }, deviceScaleFactor: ratio });
        const page = await context.newPage();
        await page.goto(`${base}full/index.html?t=4712`);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'still');
        const shot = decodePng(await page.screenshot());
        const across = Math.round(700 * ratio), down = Math.round(500 * ratio);
        const scale = Math.floor(Math.min(across / WIDTH, down / HEIGHT));
        const left = Math.floor((across - WIDTH * scale) / 2), top = Math.floor((down - HEIGHT * scale) / 2);
        assert.equal(shot.width, across, `ratio ${ratio}`);
        assert.equal(screenMismatch(shot, frame, scale, left, top), null, `ratio ${ratio}`);
        await context.close();
      }
    } finally {
      await own.close();
    }
  });

  test('a click, F11 and Alt+Enter put it fullscreen, Escape leaves', async () => {
    const page = await openPage('full/index.html', { width: 640, height: 480 });
    const fullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
    const settled = (want) => page.waitForFunction((w) => (document.fullscreenElement !== null) === w, want);
    for (const enter of [() => page.keyboard.press('F11'), () => page.keyboard.press('Alt+Enter'),
      () => page.click('#frame')]) {
      assert.equal(await fullscreen(), false);
      await enter();
      await settled(true);
      await page.keyboard.press('Escape');
      await settled(false);
    }
    // F11 and Alt+Enter also leave, as on the desktop.
    await page.keyboard.press('F11');
    await settled(true);
    await page.keyboard.press('Alt+Enter');
    await settled(false);
    await page.close();
  });
});

describe('the keys, as on the desktop', () => {
  const clockOf = (page) => page.evaluate(() => Number(document.documentElement.dataset.clock));
  const stateOf = (page) => page.evaluate(() => document.documentElement.dataset.state);
  // The held frame's clock after each key: one refresh is round(k * 1000 / 60) from the
  // point of the pause, a second 1000 ms; the clock wraps at 2^32 both ways.
  const STEPS = [
    { start: 123456, keys: ['ArrowRight', 'ArrowRight', 'ArrowRight'], want: [123473, 123489, 123506] },
    { start: 123456, keys: ['ArrowLeft', 'PageUp', 'PageDown', 'PageDown'], want: [123439, 124439, 123439, 122439] },
    { start: 4294967295, keys: ['ArrowRight'], want: [16] },
    { start: 0, keys: ['ArrowLeft', 'ArrowRight'], want: [4294967279, 0] },
  ];
  for (const { start, keys, want } of STEPS) {
    test(`held at ${start}: ${keys.join(', ')}`, async () => {
      const page = await openPage(`full/index.html?t=${start}`);
      for (let k = 0; k < keys.length; ++k) {
        await page.keyboard.press(keys[k]);
        await page.waitForFunction((w) => Number(document.documentElement.dataset.clock) === w, want[k]);
        assert.equal(await stateOf(page), 'still');
      }
      const got = await canvasBytes(page);
      assert.ok(Buffer.from(got.pixels).equals(nativeFrame(want.at(-1))), `frame of ${want.at(-1)}`);
      await page.close();
    });
  }

  test('Space goes on from the held frame, and holds again the frame on the screen', async () => {
    const held = 86400000;
    const page = await openPage(`full/index.html?t=${held}`);
    await page.keyboard.press('Space');
    await page.waitForFunction((h) => Number(document.documentElement.dataset.clock) > h, held);
    assert.equal(await stateOf(page), 'running');
    const running = await clockOf(page);
    assert.ok(running < held + 60000, `went on from ${running}, not from ${held}`);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.documentElement.dataset.state === 'still');
    const shown = await canvasBytes(page);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.deepEqual(await canvasBytes(page), shown);
    assert.ok(Buffer.from(shown.pixels).equals(nativeFrame(shown.clock)), `frame of ${shown.clock}`);
    // Steps are not taken while it runs.
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
    await page.keyboard.press('PageUp');
    assert.ok((await clockOf(page)) < shown.clock + 1000 + 60000);
    await page.close();
  });

  test('?paused holds the first frame; ?fps shows the rate', async () => {
    const paused = await openPage('full/index.html?paused');
    const first = await canvasBytes(paused);
    assert.equal(await stateOf(paused), 'still');
    await paused.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.equal(await clockOf(paused), first.clock);
    await paused.close();
    const counted = await openPage('full/index.html?fps');
    await counted.waitForFunction(() => document.getElementById('rate').textContent !== '');
    assert.match(await counted.evaluate(() => document.getElementById('rate').textContent), /^[0-9]+ fps$/);
    await counted.close();
  });
});

describe('the views inside the frame', () => {
  const T = 2718281;
  // The canvas's bytes as one base64 string: a tenth of the time of a list of numbers.
  const canvasPixels = async (page) => Buffer.from(await page.evaluate(() => {
    const canvas = document.getElementById('frame');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let at = 0; at < bytes.length; at += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
    }
    return btoa(text);
  }), 'base64');
  const viewLine = (page) => page.evaluate(() => {
    const line = document.getElementById('view');
    return getComputedStyle(line).display === 'none' ? '' : line.textContent;
  });

  test('?stage= and ?grid show the view of demo-render\'s --stage and --grid', async () => {
    const page = await newPage();
    for (const [address, view, name] of [['&stage=map', ['--stage', 'map'], 'map'],
      ['&stage=crossfade&grid', ['--stage', 'crossfade', '--grid'], 'crossfade + grid'],
      ['&stage=texture', ['--stage', 'texture'], 'texture'], ['&grid', ['--grid'], 'final + grid']]) {
      await page.goto(`${base}full/index.html?t=${T}${address}`);
      await page.waitForFunction(() => document.documentElement.dataset.state === 'still');
      assert.ok((await canvasPixels(page)).equals(nativeFrame(T, view)), address);
      assert.ok((await viewLine(page)).startsWith(`${name} | clock ${T} | t `), address);
    }
    await page.close();
  });

  test('the keys switch the held frame\'s view and 3 brings back the frame on the screen', async () => {
    const page = await openPage(`full/index.html?t=${T}`);
    for (const [key, name, view] of [['1', 'map', ['--stage', 'map']],
      ['g', 'map+grid', ['--stage', 'map', '--grid']], ['t', 'texture+grid', ['--stage', 'texture']],
      ['2', 'crossfade+grid', ['--stage', 'crossfade', '--grid']], ['3', 'final+grid', ['--grid']],
      ['g', 'final', []]]) {
      await page.keyboard.press(key);
      await page.waitForFunction((w) => document.documentElement.dataset.view === w, name);
      assert.ok((await canvasPixels(page)).equals(nativeFrame(T, view)), `after ${key}`);
    }
    assert.equal(await viewLine(page), '');
    const shot = decodePng(await page.screenshot());
    assert.equal(screenMismatch(shot, nativeFrame(T), 1, 0, 0), null);
    const legendShown = () => page.evaluate(() => getComputedStyle(document.getElementById('legend')).display !== 'none');
    await page.keyboard.press('h');
    assert.equal(await legendShown(), true);
    await page.keyboard.press('?');
    assert.equal(await legendShown(), false);
    await page.close();
  });

  test('a stage of no name is named', async () => {
    const page = await openPage('full/index.html?stage=mapped');
    const shown = await failureText(page);
    assert.equal(shown.state, 'failed');
    assert.match(shown.text, /^bad address\nstage must be one of map, crossfade, final, texture, not "mapped"/);
    await page.close();
  });
});

describe('a picture that cannot be used', () => {
  test('missing: the message and the HTTP status, and no frame', async () => {
    const page = await openPage('missing/index.html');
    const shown = await failureText(page);
    assert.equal(shown.state, 'failed');
    assert.match(shown.text, /^could not load texture\ndata\/image\.jpg: HTTP 404\b/);
    assert.equal(shown.canvasShown, false);
    await page.close();
  });

  for (const folder of ['notjpeg', 'wrongsize', 'truncated']) {
    test(`${folder}: the message and the desktop's reason`, async () => {
      const page = await openPage(`${folder}/index.html?t=1000`);
      const shown = await failureText(page);
      assert.equal(shown.state, 'failed');
      assert.equal(shown.text, `could not load texture\ndata/image.jpg: ${nativeReason(folder)}`);
      assert.equal(shown.canvasShown, false);
      await page.close();
    });
  }

  // The page's own files, missing or spoilt: the file is named in the page's words,
  // never in the loader's ("Aborted(...)").
  for (const [what, file, spoil, reason] of [
    ['a missing module', 'demo-simd.wasm', null, /^demo-simd\.wasm: HTTP 404\b/],
    ['a broken module', 'demo-simd.wasm', 'this is not a module\n', /^demo-simd\.wasm: not a module this page can run \(.+\)$/],
    ['a missing loader', 'demo-simd.js', null, /^demo-simd\.js: could not be loaded$/],
  ]) {
    test(`${what} is named`, async () => {
      const name = `module-${what.replace(/ /g, '-')}`;
      const dir = makeSite(name);
      fs.rmSync(path.join(dir, 'data'), { recursive: true });
      fs.cpSync(path.join(work, 'full/data'), path.join(dir, 'data'), { recursive: true });
      fs.rmSync(path.join(dir, file));
      if (spoil) fs.writeFileSync(path.join(dir, file), spoil);
      const page = await openPage(`${name}/index.html?t=5`);
      const shown = await failureText(page);
      assert.equal(shown.state, 'failed');
      const [headline, line] = shown.text.split('\n');
      assert.equal(headline, 'could not start the demo');
      assert.match(line, reason);
      assert.equal(shown.canvasShown, false);
      await page.close();
    });
  }

  test('a page opened as a file says that it needs a web server', async () => {
    const page = await newPage();
    await page.goto(`file://${work}/full/index.html`);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'failed');
    assert.match((await failureText(page)).text, /^could not load texture\nthe page must come from a web server/);
    await page.close();
  });

  test('a browser without WebAssembly gets the message too', async () => {
    const page = await openPage('full/index.html', undefined, () => {
      delete window.WebAssembly;
    });
    const shown = await failureText(page);
    assert.equal(shown.text, 'could not load texture\nthis browser has no WebAssembly');
    await page.close();
  });
});

// The downloads' bounds, against a server of this process that spoils one picture: each
// ends with its line in the desktop's words, never the module's abort, with the tab
// answering within a second and its heap far below what an unbounded download takes.
describe('a download that goes wrong', () => {
  const MIB = 1024 * 1024;
  let faults;
  // The desktop's reason for a picture file of size bytes.
  const nativeTooLarge = (picture, size) => {
    const folder = makeSite(`size-${size}`);
    for (const name of ['texture.jpg', 'image.jpg', 'text.jpg']) {
      fs.copyFileSync(`${work}/full/data/${name}`, `${folder}/data/${name}`);
    }
    fs.truncateSync(`${folder}/data/${picture}`, size);
    return nativeReason(`size-${size}`, picture);
  };
  const withoutCount = (reason) => reason.slice(reason.indexOf('more than'));

  before(async () => {
    faults = await startFaultServer(path.join(work, 'full'));
  });
  after(async () => {
    if (faults) await faults.stop();
  });

  // How long the tab takes to answer, its JavaScript heap, and its state, until it fails.
  async function watch(page, nudge) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    let slowest = 0;
    let heap = 0;
    for (let i = 0; i < 600; ++i) {
      const asked = Date.now();
      const state = await page.evaluate(() => document.documentElement.dataset.state);
      slowest = Math.max(slowest, Date.now() - asked);
      const { metrics } = await cdp.send('Performance.getMetrics');
      heap = Math.max(heap, metrics.find((m) => m.name === 'JSHeapTotalSize').value);
      if (state === 'failed') break;
      if (nudge) await nudge();
      await new Promise((done) => setTimeout(done, 50));
    }
    await cdp.detach();
    return { slowest, heap };
  }

  const CASES = [
    { fault: 'over-limit', line: () => `data/texture.jpg: ${nativeTooLarge('texture.jpg', 4 * MIB + 1)}` },
    { fault: 'streamed', line: () => `data/texture.jpg: ${withoutCount(nativeTooLarge('texture.jpg', 4 * MIB + 1))}` },
    { fault: 'huge', line: () => `data/image.jpg: ${nativeTooLarge('image.jpg', 20 * MIB)}` },
    { fault: 'endless', line: () => `data/image.jpg: ${withoutCount(nativeTooLarge('image.jpg', 4 * MIB + 1))}` },
    // The page's clock runs 16 s ahead at each look: the 15 s without a byte pass at once.
    { fault: 'stalled', line: () => 'data/image.jpg: the server stopped sending', stall: true },
    { fault: 'closed', line: () => 'data/image.jpg: truncated' },
  ];
  for (const { fault, line, stall } of CASES) {
    test(`${fault}: the line of the desktop or of the page, and a tab that answers`, async () => {
      const page = await newPage();
      if (stall) await page.clock.install();
      const before = faults.served();
      await page.goto(`${faults.base}${fault}/index.html`);
      const { slowest, heap } = await watch(page, stall ? () => page.clock.fastForward(16000) : null);
      const shown = await failureText(page);
      assert.equal(shown.state, 'failed');
      assert.equal(shown.text, `could not load texture\n${line()}`);
      assert.equal(shown.canvasShown, false);
      assert.ok(slowest < 1000, `the tab took ${slowest} ms to answer`);
      assert.ok(heap < 300 * MIB, `a heap of ${heap} bytes`);
      // The download was stopped: far less was sent than an endless one would have.
      assert.ok(faults.served() - before < 64 * MIB, `${faults.served() - before} bytes sent`);
      await page.close();
    });
  }
});
