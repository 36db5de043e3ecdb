#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1: python3 serve.py FOLDER [PORT] (0 picks a free port).

Prints "serving http://127.0.0.1:PORT/vimmo.html" once it listens. The page is built without
threads, so it needs no cross-origin isolation headers; nothing is cached, so a reload runs
the page just built.
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):  # quiet: a test reads the page, not the requests
        pass


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: serve.py FOLDER [PORT]")
    folder = sys.argv[1]
    try:
        port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    except ValueError:
        sys.exit(f"serve.py: the port must be a number, not {sys.argv[2]!r}")
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as e:
        sys.exit(f"serve.py: cannot listen on 127.0.0.1:{port}: {e.strerror}")
    print(f"serving http://127.0.0.1:{server.server_address[1]}/vimmo.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
