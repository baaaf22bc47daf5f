// A web server in this process for the page's downloads that go wrong: /FAULT/... serves
// the site folder given, except the one picture that FAULT spoils as a server or a
// network would.
//   over-limit   data/texture.jpg of 4 MiB + 1 byte, its Content-Length given
//   streamed     data/texture.jpg of 4 MiB + 1 byte, chunked, no length given
//   huge         data/image.jpg of 20 MiB, its Content-Length given
//   endless      data/image.jpg without end, chunked, as long as the page takes it
//   stalled      data/image.jpg: half its stated length, then nothing, the connection open
//   closed       data/image.jpg: half its stated length, then the connection closed
// served() counts the bytes of the spoiled pictures that were sent.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const MIB = 1024 * 1024;
const CHUNK = 64 * 1024;
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.jpg': 'image/jpeg' };

// Writes count bytes (Infinity for no end) in chunks as fast as the connection takes them.
function stream(response, count, sent, done) {
  let left = count;
  const chunk = Buffer.alloc(CHUNK, 0x5a);
  const more = () => {
    while (left > 0 && !response.destroyed) {
      const n = Math.min(left, CHUNK);
      left -= n;
      sent.bytes += n;
      if (!response.write(n === CHUNK ? chunk : chunk.subarray(0, n))) return response.once('drain', more);
    }
    if (!response.destroyed) done();
  };
  more();
}

const FAULTS = {
  'over-limit': { file: 'data/texture.jpg', length: 4 * MIB + 1, send: 4 * MIB + 1 },
  streamed: { file: 'data/texture.jpg', length: null, send: 4 * MIB + 1 },
  huge: { file: 'data/image.jpg', length: 20 * MIB, send: 20 * MIB },
  endless: { file: 'data/image.jpg', length: null, send: Infinity },
  stalled: { file: 'data/image.jpg', length: 64 * 1024, send: 32 * 1024, after: 'stall' },
  closed: { file: 'data/image.jpg', length: 64 * 1024, send: 32 * 1024, after: 'close' },
};

function spoil(fault, response, sent, open) {
  const headers = { 'Content-Type': 'image/jpeg', 'Cache-Control': 'no-cache' };
  if (fault.length !== null) headers['Content-Length'] = String(fault.length);
  response.writeHead(200, headers);
  stream(response, fault.send, sent, () => {
    if (fault.after === 'close') response.socket.destroy();
    else if (fault.after === 'stall') open.add(response);
    else response.end();
  });
}

// The server of site, and its address; close it with stop().
export async function startFaultServer(site) {
  const sent = { bytes: 0 };
  const open = new Set();
  const server = http.createServer((request, response) => {
    const parts = new URL(request.url, 'http://localhost').pathname.split('/').slice(1);
    const fault = FAULTS[parts[0]];
    const file = parts.slice(1).join('/');
    if (fault && fault.file === file) return spoil(fault, response, sent, open);
    const local = path.join(site, path.normalize(file || 'index.html'));
    if (!fault || !local.startsWith(site) || !fs.existsSync(local)) {
      response.writeHead(404);
      return response.end();
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(local)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    fs.createReadStream(local).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    base: `http://127.0.0.1:${server.address().port}/`,
    served: () => sent.bytes,
    stop: () => {
      for (const response of open) response.destroy();
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
