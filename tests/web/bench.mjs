// What the page costs, measured in headless chromium: the page load to its first frame,
// and the time of one frame step (the frame drawn and converted to the canvas's bytes)
// in each module, the median of repeated runs of many steps. Not a test; BENCHMARKS.md
// gives its numbers.
//   node tests/web/bench.mjs [SITE]     (default build-web/site)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launchBrowser, repo, startServer } from './browser.mjs';

const site = path.resolve(process.argv[2] || path.join(repo, 'build-web/site'));
const LOADS = 15;
const RUNS = 9;
const STEPS = 200;

const { server, base } = await startServer(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'web-bench-'));
let browser;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[sorted.length >> 1];
}

try {
  browser = await launchBrowser(profile);
  const page = await browser.newPage();
  await page.setViewportSize({ width: 640, height: 480 });
  for (const module of ['simd', 'scalar']) {
    const query = module === 'scalar' ? '?scalar' : '';
    const loads = [];
    for (let k = 0; k < LOADS; ++k) {
      await page.goto(base + 'index.html' + query);
      await page.waitForFunction(() => document.documentElement.dataset.firstFrame);
      loads.push(Number(await page.evaluate(() => document.documentElement.dataset.firstFrame)));
    }
    // A module of its own beside the page's, given the page's pictures, so that its
    // steps are timed back to back with nothing else in between.
    const perStep = await page.evaluate(async ({ name, runs, steps }) => {
      const m = await window.createDemoModule();
      for (let slot = 0; ; ++slot) {
        const at = m._web_picture_path(slot);
        if (at === 0) break;
        const bytes = new Uint8Array(await (await fetch(m.UTF8ToString(at))).arrayBuffer());
        m.HEAPU8.set(bytes, m._web_picture_bytes(slot, bytes.length));
        if (!m._web_picture_decode(slot, bytes.length)) throw new Error(m.UTF8ToString(m._web_error()));
      }
      m._web_start();
      const times = [];
      for (let r = 0; r < runs; ++r) {
        const start = performance.now();
        for (let s = 0; s < steps; ++s) m._web_step(123456 + 40 * s);
        times.push((performance.now() - start) / steps);
      }
      return times;
    }, { name: module, runs: RUNS, steps: STEPS });
    // The first load finds nothing in the browser's caches; the others find the module
    // compiled already.
    console.log(`${module}: first frame ${loads[0]} ms after the page's start on the first load, ` +
      `${median(loads.slice(1))} ms on the next ${LOADS - 1} (median; ${Math.min(...loads)} to ` +
      `${Math.max(...loads)}); one step ${(median(perStep) * 1000).toFixed(1)} us ` +
      `(median of ${RUNS} runs of ${STEPS})`);
  }
} finally {
  if (browser) await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
