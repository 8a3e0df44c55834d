#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 with the MIME types the page needs; prints the address."""
import functools
import http.server
import socket
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile .wasm while it downloads only when it is served as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def end_headers(self):
        # A rebuilt game is fetched afresh on the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(PageHandler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as e:
        if port == 0:
            raise
        print(f"dev: port {port} is taken ({e.strerror}); serving on a free one instead", flush=True)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    host, bound = server.server_address[:2]
    print(f"dev: serving {folder} at http://{host}:{bound}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    socket.setdefaulttimeout(30)
    main()
