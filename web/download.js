// A picture's download for the page, bounded as the desktop bounds a picture file: at
// most 4 MiB, decided from Content-Length where the server gives it and while the body
// streams in otherwise, the download stopped past it; a server that sends no byte for
// 15 s has stopped. The reasons are the desktop's words, or the
// browser's, after the picture's name.
'use strict';

window.DemoDownload = (function () {
  // A server that has sent no byte of a picture for this long has stopped.
  const STALL_MS = 15000;
  // The most bytes a picture file may have: the desktop's MEMFILE_SIZE_MAX
  // (picture/memfile.h). The downloads start before the module is there to ask.
  const LIMIT = 4 * 1024 * 1024;

  // The picture at path, of at most LIMIT bytes: { path, bytes }, or { path, reason } with
  // the line to show, or { path, tooLarge } with the size (0 when the server did not say)
  // for the module to word. A function to stop the download is pushed onto abort.
  async function fetchPicture(path, abort) {
    const controller = new AbortController();
    abort.push(function () { controller.abort(); });
    let stalled = false;
    let timer = 0;
    const arm = function () {
      clearTimeout(timer);
      timer = setTimeout(function () {
        stalled = true;
        controller.abort();
      }, STALL_MS);
    };
    let length = null;
    let got = 0;
    try {
      arm();
      const response = await fetch(path, { signal: controller.signal });
      if (!response.ok) {
        controller.abort();
        const status = 'HTTP ' + response.status + (response.statusText ? ' ' + response.statusText : '');
        return { path: path, reason: path + ': ' + status };
      }
      length = declaredLength(response);
      if (length !== null && length > LIMIT) {
        controller.abort();
        return { path: path, tooLarge: length };
      }
      const reader = response.body.getReader();
      const chunks = [];
      for (;;) {
        arm();
        const { done, value } = await reader.read();
        if (done) break;
        got += value.length;
        if (got > LIMIT) {
          controller.abort();
          return { path: path, tooLarge: 0 };  // how much more, the server did not say
        }
        chunks.push(value);
      }
      if (length !== null && got < length) return { path: path, reason: path + ': truncated' };
      return { path: path, bytes: joined(chunks, got) };
    } catch (error) {
      if (stalled) return { path: path, reason: path + ': the server stopped sending' };
      if (length !== null && got < length) return { path: path, reason: path + ': truncated' };
      return { path: path, reason: path + ': ' + (error && error.message ? error.message : error) };
    } finally {
      clearTimeout(timer);
    }
  }

  // The body's size as the server states it; null when it does not, or when the body is
  // encoded (Content-Length then counts the encoded bytes, not the picture's).
  function declaredLength(response) {
    const text = response.headers.get('Content-Length');
    if (text === null || response.headers.get('Content-Encoding') || !/^[0-9]+$/.test(text)) return null;
    return Number(text);
  }

  function joined(chunks, size) {
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  return { picture: fetchPicture };
})();
