#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the web build's site (build-web/) on 127.0.0.1 as a real host should.

    scripts/web-serve.py [--site DIR] [--port N] [--mount PREFIX=DIR]...

- A file's precompressed copy (NAME.br, NAME.gz, written by the build) is sent when the browser
  accepts it, with its Content-Encoding and "Vary: Accept-Encoding".
- Files whose names carry their contents' hash (spotfive.1a2b3c4d5e6f.wasm) may be kept by the
  browser for a year ("immutable"); everything else is checked again on each use ("no-cache",
  with an ETag that answers 304 when nothing changed).
- Only 127.0.0.1 is served; only files under the site (or a mount) are, never a path outside.
--port 0 takes a free port; the first line printed says which ("serving http://127.0.0.1:N/").
--mount /qa/=tests/web/qa serves a second folder under a prefix (the web test's QA scripts).
"""
import argparse
import email.utils
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm", ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json", ".json": "application/json",
    ".png": "image/png", ".jpg": "image/jpeg", ".ico": "image/x-icon", ".svg": "image/svg+xml",
    ".ttf": "font/ttf", ".wav": "audio/wav", ".ogg": "audio/ogg", ".css": "text/css",
    ".txt": "text/plain; charset=utf-8", ".qa": "text/plain; charset=utf-8",
}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings the request accepts (q=0 ones left out)."""
    codings = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        m = re.search(r"q=([0-9.]+)", params)
        if m:
            try:
                q = float(m.group(1))
            except ValueError:
                q = 0.0
        if name and q > 0:
            codings.add(name.strip().lower())
    return codings


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "spotfive-serve"
    protocol_version = "HTTP/1.1"
    site = ""
    mounts = []  # (prefix, folder)
    quiet = False

    def resolve(self, path):
        for prefix, folder in self.mounts:
            if path.startswith(prefix):
                return folder, path[len(prefix):]
        return self.site, path.lstrip("/")

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        root, rel = self.resolve(path)
        full = os.path.realpath(os.path.join(root, rel))
        if not (full == root or full.startswith(root + os.sep)) or not os.path.isfile(full):
            return self.fail(404, "not found")
        ext = os.path.splitext(full)[1].lower()
        send, coding = full, None
        codings = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in codings and os.path.isfile(full + suffix):
                send, coding = full + suffix, name
                break
        stat = os.stat(send)
        etag = '"%x-%x%s"' % (stat.st_size, int(stat.st_mtime * 1000), "-" + coding if coding else "")
        headers = {
            "Content-Type": TYPES.get(ext, "application/octet-stream"),
            "Cache-Control": ("public, max-age=31536000, immutable" if HASHED.search(full)
                              else "no-cache"),
            "ETag": etag,
            "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True),
            "X-Content-Type-Options": "nosniff",
        }
        if ext in TYPES and any(os.path.isfile(full + s) for _, s in ENCODINGS):
            headers["Vary"] = "Accept-Encoding"
        if coding:
            headers["Content-Encoding"] = coding
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            for k in ("Cache-Control", "ETag", "Vary"):
                if k in headers:
                    self.send_header(k, headers[k])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        for k, v in headers.items():
            self.send_header(k, v)
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if body:
            with open(send, "rb") as f:
                while True:
                    block = f.read(1 << 16)
                    if not block:
                        break
                    self.wfile.write(block)

    def fail(self, code, text):
        data = text.encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def log_message(self, fmt, *args):
        if not self.quiet:
            sys.stderr.write("%s %s\n" % (self.log_date_time_string(), fmt % args))


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that goes away mid-answer (a reload, a closed tab) is no fault of the site.
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--site", default=os.path.join(here, "..", "build-web"))
    parser.add_argument("--port", type=int, default=int(os.environ.get("SPOT_WEB_PORT", "8080")))
    parser.add_argument("--mount", action="append", default=[], metavar="PREFIX=DIR")
    parser.add_argument("--quiet", action="store_true", help="no line for each request")
    args = parser.parse_args()
    site = os.path.realpath(args.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"web-serve.py: no site in {site} (scripts/web.sh builds it)")
    Handler.site = site
    Handler.quiet = args.quiet
    for m in args.mount:
        prefix, sep, folder = m.partition("=")
        if not sep or not prefix.startswith("/"):
            sys.exit(f"web-serve.py: --mount '{m}' is not /PREFIX/=DIR")
        Handler.mounts.append((prefix, os.path.realpath(folder)))
    server = Server(("127.0.0.1", args.port), Handler)
    print(f"serving http://127.0.0.1:{server.server_address[1]}/ from {site}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
