#!/usr/bin/env python3
"""Serves a static folder on 127.0.0.1 at a port that the system picks, as any static
web server would serve it, and prints the address to open as its first line.

    serve-site.py [DIR]   (default build-web/site)

It runs until it is interrupted or killed; requests are not logged.
"""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # WebAssembly compiles while it downloads only when it comes as application/wasm.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
        ".jpg": "image/jpeg",
    }

    def end_headers(self):
        # A rebuilt site is seen at once, not an old module from the browser's cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
    handler = functools.partial(SiteHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        host, port = server.server_address[:2]
        print(f"http://{host}:{port}/", flush=True)
        print(f"Serving {folder} at that address; Ctrl+C stops.", file=sys.stderr, flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
