// What the page costs, measured in headless chromium: the page load to its first frame
// (beside a minimal page that puts one ImageData on a canvas as soon as it runs),
// and the time of one frame step (the frame drawn into the canvas's bytes) in each module,
// alone and with the putImageData that shows it, the median of repeated runs of many
// steps; beside them, in the same rounds, demo-bench's native frame/sse2 (the same frame
// with the same kernels, compiled for the processor), and the SIMD128 step's ratio to it.
// Not a test; BENCHMARKS.md gives its numbers.
//   node tests/web/bench.mjs [SITE]     (default build-web/site)
//   DEMO_BENCH=path/to/demo-bench names the native benchmark (default build/bin/demo-bench;
//   without one, the native figure is left out)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launchBrowser, repo, startServer, writeMinimalPage } from './browser.mjs';

const built = path.resolve(process.argv[2] || path.join(repo, 'build-web/site'));
const demoBench = process.env.DEMO_BENCH || path.join(repo, 'build/bin/demo-bench');
const LOADS = 15;
const ROUNDS = 3;  // native, SIMD128 and scalar steps take turns, so that a busy spell hits all
const RUNS = 3;  // runs of STEPS steps per round and module
const STEPS = 200;

// The built site with the minimal page beside it, in a folder of the benchmark's own.
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'web-bench-'));
const site = path.join(profile, 'site');
fs.cpSync(built, site, { recursive: true });
writeMinimalPage(site);
const { server, base } = await startServer(site);
let browser;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[sorted.length >> 1];
}

// Microseconds of each repetition of demo-bench's frame/sse2; none without demo-bench.
function nativeFrame() {
  if (!fs.existsSync(demoBench)) return [];
  const json = execFileSync(demoBench, ['--benchmark_filter=^frame/sse2$',
    `--benchmark_repetitions=${RUNS}`, '--benchmark_display_aggregates_only=false',
    '--benchmark_format=json'], { stdio: ['ignore', 'pipe', 'ignore'] });
  return JSON.parse(json).benchmarks
    .filter((b) => b.run_type === 'iteration' && b.run_name === 'frame/sse2')
    .map((b) => b.real_time * (b.time_unit === 'ms' ? 1000 : b.time_unit === 'ns' ? 0.001 : 1));
}

// Milliseconds from the page's start to its first frame, LOADS times.
async function firstFrames(page, file) {
  const loads = [];
  for (let k = 0; k < LOADS; ++k) {
    await page.goto(base + file);
    await page.waitForFunction(() => document.documentElement.dataset.firstFrame);
    loads.push(Number(await page.evaluate(() => document.documentElement.dataset.firstFrame)));
  }
  return loads;
}

// A module of its own beside the page's, given the page's pictures, so that its steps are
// timed back to back with nothing else in between: microseconds a step, per run, alone
// and followed by putImageData into a canvas of the frame's size. A fresh module starts in
// the browser's baseline compiler; untimed steps first let it reach the optimised code.
async function steps(page, runs) {
  return page.evaluate(async ({ runs, steps }) => {
    const m = await window.createDemoModule();
    for (let slot = 0; ; ++slot) {
      const at = m._web_picture_path(slot);
      if (at === 0) break;
      const bytes = new Uint8Array(await (await fetch(m.UTF8ToString(at))).arrayBuffer());
      m.HEAPU8.set(bytes, m._web_picture_bytes(slot, bytes.length));
      if (!m._web_picture_decode(slot, bytes.length)) throw new Error(m.UTF8ToString(m._web_error()));
    }
    const image = new ImageData(new Uint8ClampedArray(m.HEAPU8.buffer, m._web_start(), 320 * 240 * 4), 320, 240);
    const canvas = document.createElement('canvas');
    canvas.width = 320;
    canvas.height = 240;
    document.body.appendChild(canvas);
    const context = canvas.getContext('2d');
    for (let s = 0; s < steps; ++s) m._web_step(123456 + 40 * s);
    const alone = [];
    const shown = [];
    for (let r = 0; r < runs; ++r) {
      let start = performance.now();
      for (let s = 0; s < steps; ++s) m._web_step(123456 + 40 * s);
      alone.push(((performance.now() - start) * 1000) / steps);
      start = performance.now();
      for (let s = 0; s < steps; ++s) {
        m._web_step(123456 + 40 * s);
        context.putImageData(image, 0, 0);
      }
      shown.push(((performance.now() - start) * 1000) / steps);
    }
    return { alone, shown };
  }, { runs, steps: STEPS });
}

const MODULES = [{ name: 'simd', query: '' }, { name: 'scalar', query: '?scalar' }];

try {
  browser = await launchBrowser(profile);
  const page = await browser.newPage();
  await page.setViewportSize({ width: 640, height: 480 });
  const results = {};
  for (const module of MODULES) {
    results[module.name] = { loads: await firstFrames(page, 'index.html' + module.query), alone: [], shown: [] };
  }
  const minimal = await firstFrames(page, 'minimal.html');
  const native = [];
  const ratios = [];  // each round's SIMD128 step against its own native frame
  for (let round = 0; round < ROUNDS; ++round) {
    const frames = nativeFrame();
    native.push(...frames);
    for (const module of MODULES) {
      await page.goto(base + 'index.html?paused' + (module.query ? '&scalar' : ''));
      await page.waitForFunction(() => document.documentElement.dataset.firstFrame);
      const times = await steps(page, RUNS);
      results[module.name].alone.push(...times.alone);
      results[module.name].shown.push(...times.shown);
      if (module.name === 'simd' && frames.length > 0) ratios.push(median(times.alone) / median(frames));
    }
  }
  const runs = ROUNDS * RUNS;
  for (const module of MODULES) {
    const { loads, alone, shown } = results[module.name];
    // The first load finds nothing in the browser's caches; the others find the module
    // compiled already.
    console.log(`${module.name}: first frame ${loads[0]} ms after the page's start on the first load, ` +
      `${median(loads.slice(1))} ms on the next ${LOADS - 1} (median; ${Math.min(...loads)} to ` +
      `${Math.max(...loads)}); one step ${median(alone).toFixed(1)} us, with putImageData ` +
      `${median(shown).toFixed(1)} us (medians of ${runs} runs of ${STEPS})`);
  }
  console.log(`minimal canvas page: first frame ${minimal[0]} ms on the first load, ` +
    `${median(minimal.slice(1))} ms on the next ${LOADS - 1} (median)`);
  if (native.length > 0) {
    const frame = median(native);
    console.log(`native: demo-bench frame/sse2 ${frame.toFixed(1)} us (median of ${native.length} ` +
      `repetitions in the same rounds); the simd step is ${(median(results.simd.alone) / frame).toFixed(2)} x it ` +
      `(round by round ${ratios.map((r) => r.toFixed(2)).join(', ')})`);
  }
} finally {
  if (browser) await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
