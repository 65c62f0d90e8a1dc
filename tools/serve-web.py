#!/usr/bin/env python3
"""serve-web.py SITE [PORT]: serves Velorin's web site on http://127.0.0.1:PORT/ (default 8029;
0 takes a free port, which the first line printed names), as a host should: each file's
precompressed copy (.br, else .gz) when the browser accepts it, with Content-Encoding and the
file's own type, and application/wasm for the program. For trying the site and for its test;
any static web server can host the same folder."""
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".png": "image/png",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        kind = TYPES.get(os.path.splitext(path)[1])
        if kind is None or not os.path.isfile(path):
            return super().send_head()
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix):
                body, sent_encoding = path + suffix, encoding
                break
        else:
            body, sent_encoding = path, None
        f = open(body, "rb")
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if sent_encoding:
            self.send_header("Content-Encoding", sent_encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        # The page and the program change together: the browser asks again on every load.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def log_message(self, format, *args):
        if os.environ.get("VELORIN_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8029
    handler = lambda *a, **k: SiteHandler(*a, directory=site, **k)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Velorin is served on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
