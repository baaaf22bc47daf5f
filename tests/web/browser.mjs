// What the page's tests and its benchmark share: the static server on 127.0.0.1, and
// Debian's chromium, headless, with a fresh profile and nothing of its own on the network.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// CHROMIUM names the browser; else the first of the usual names on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
      const candidate = path.join(dir, name);
      if (dir && fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH; set CHROMIUM to the browser to use');
}

// The server of folder, and the address it printed; stop it with server.kill().
export async function startServer(folder) {
  const server = spawn('python3', [path.join(repo, 'scripts/serve-site.py'), folder],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  for await (const line of readline.createInterface({ input: server.stdout })) {
    return { server, base: line.trim() };
  }
  throw new Error('the server printed no address');
}

const LAUNCH = {
  headless: true,
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  chromiumSandbox: process.getuid() !== 0,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
};

// minimal.html in folder: a page that puts one ImageData on a canvas of the frame's size as
// soon as its script runs, the least that any page with a canvas costs, which says when it
// drew as the page does (data-first-frame and the performance mark "first-frame").
export function writeMinimalPage(folder) {
  fs.writeFileSync(path.join(folder, 'minimal.html'), `<!doctype html>
<canvas id="frame" width="320" height="240"></canvas>
<script>
const image = new ImageData(320, 240);
image.data.fill(255);
document.getElementById('frame').getContext('2d').putImageData(image, 0, 0);
performance.mark('first-frame');
document.documentElement.dataset.firstFrame = String(Math.round(performance.now()));
</script>
`);
}

// A persistent context, so that the profile is the fresh folder given.
export function launchBrowser(profile) {
  return chromium.launchPersistentContext(profile, { executablePath: findChromium(), ...LAUNCH });
}

// The browser itself, for contexts of their own (a devicePixelRatio each), each with a
// fresh temporary profile.
export function launchBrowserForContexts() {
  return chromium.launch({ executablePath: findChromium(), ...LAUNCH });
}
