// How soon the page shows its first frame on a repeat load, the way a user opens it again:
// the same address in the same browser, so that the browser's HTTP cache and its compiled
// module are warm. Served two ways on 127.0.0.1: by scripts/serve-site.py (the project's,
// which has every file revalidated) and by python3's plain http.server (what anyone has at
// hand). Each round loads the page and then a minimal page that puts one ImageData on a
// canvas of the frame's size as soon as its script runs (the least any page with a canvas
// costs here), so that both see the same spells of a busy machine. Prints, for each server,
// the median and the range of the page's first frame (the page's "first-frame" mark:
// milliseconds from the start of the navigation), the minimal page's median, where the
// page's time went (the medians of its marks: the page parsed, the module ready, the
// pictures decoded), and the files that the last load took before its first frame, with
// those the server was asked for (a 200 or a 304) rather than the browser's cache alone.
// Not a test; BENCHMARKS.md gives its numbers.
//   node tests/web/first-frame.mjs [SITE]     (default build-web/site)
//   LOADS=N repeat loads of each page (default 15); QUERY=?scalar for the scalar module
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

import { launchBrowser, repo, startServer, writeMinimalPage } from './browser.mjs';

const built = path.resolve(process.argv[2] || path.join(repo, 'build-web/site'));
const LOADS = Number(process.env.LOADS || 15);
const QUERY = process.env.QUERY || '';

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'web-first-frame-'));
const site = path.join(work, 'site');
fs.cpSync(built, site, { recursive: true });
writeMinimalPage(site);

// python3 -m http.server on a port that the system picks: its first line names the port.
async function startPlainServer(folder) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  for await (const line of readline.createInterface({ input: server.stdout })) {
    const port = /port ([0-9]+)/.exec(line);
    if (port) return { server, base: `http://127.0.0.1:${port[1]}/` };
  }
  throw new Error('http.server printed no port');
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[sorted.length >> 1];
}

// The page's marks before its first frame, in the order they come.
const MARKS = ['module-ready', 'pictures-decoded'];

// The load of address: its first frame in milliseconds from the navigation's start, the
// page's marks and the end of its parsing on the same clock, and the files it took before
// its first frame (asked: those whose response came over the network, a 200 or a 304).
async function load(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
  return page.evaluate((names) => {
    const first = performance.getEntriesByName('first-frame')[0].startTime;
    const before = performance.getEntriesByType('resource').filter((entry) => entry.startTime < first);
    const marks = { parsed: performance.getEntriesByType('navigation')[0].domInteractive };
    for (const name of names) marks[name] = (performance.getEntriesByName(name)[0] || {}).startTime;
    const file = (entry) => new URL(entry.name).pathname.slice(1);
    return {
      first,
      marks,
      requests: before.map(file),
      asked: before.filter((entry) => entry.transferSize > 0).map(file),
    };
  }, MARKS);
}

async function measure(name, started) {
  const { server, base } = await started;
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const browser = await launchBrowser(profile);
  try {
    const page = await browser.newPage();
    await page.setViewportSize({ width: 640, height: 480 });
    const cold = await load(page, base + 'index.html' + QUERY);
    await load(page, base + 'minimal.html');
    const loads = [];
    const minimal = [];
    const marks = {};
    let last;
    for (let k = 0; k < LOADS; ++k) {
      last = await load(page, base + 'index.html' + QUERY);
      loads.push(last.first);
      // A page of before the marks has none of them.
      for (const [mark, at] of Object.entries(last.marks)) if (at !== undefined) (marks[mark] ||= []).push(at);
      minimal.push((await load(page, base + 'minimal.html')).first);
    }
    const ms = (value) => value.toFixed(1);
    console.log(`${name}: first frame ${ms(median(loads))} ms after the start on ${LOADS} repeat loads ` +
      `(median; ${ms(Math.min(...loads))} to ${ms(Math.max(...loads))}), ${ms(cold.first)} ms on the first; ` +
      `the minimal page ${ms(median(minimal))} ms (median)`);
    console.log('  medians: ' + Object.entries(marks).map(([mark, at]) => `${mark} ${ms(median(at))}`).join(', '));
    console.log(`  ${last.requests.length} files before the first frame: ${last.requests.join(' ')}; ` +
      `${last.asked.length} of them asked of the server${last.asked.length ? ': ' + last.asked.join(' ') : ''}`);
  } finally {
    await browser.close();
    server.kill();
  }
}

try {
  await measure('serve-site.py', startServer(site));
  await measure('python3 -m http.server', startPlainServer(site));
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
