#!/usr/bin/env python3
"""Serves the web build's site folder on this machine, as a phone browser would get it from a web host:
each file brotli- or gzip-compressed when the browser takes it (from the .br and .gz copies tools/web
makes beside it), with the types a browser needs (application/wasm for streaming compilation) and
revalidation by ETag, so the service worker's install fetches nothing twice.

    tools/webserve.py SITE_DIR [--port N] [--host H]

Prints "serving http://HOST:PORT/" once it listens (port 0 picks a free one), then serves until stopped.
Only files inside SITE_DIR are ever served."""
import argparse
import email.utils
import http.server
import os
import pathlib
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}


def handler_for(root: pathlib.Path):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, format, *args):  # one quiet line per request on stderr
            sys.stderr.write("webserve: %s\n" % (format % args))

        def resolve(self):
            """The file a request names, or None when it names nothing inside the site."""
            path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
            if path.endswith("/"):
                path += "index.html"
            target = (root / path.lstrip("/")).resolve()
            if target != root and root not in target.parents:
                return None
            return target if target.is_file() else None

        def do_HEAD(self):
            self.respond(body=False)

        def do_GET(self):
            self.respond(body=True)

        def respond(self, body):
            target = self.resolve()
            if target is None:
                self.send_error(404, "Not found")
                return
            accepted = self.headers.get("Accept-Encoding", "")
            chosen, encoding = target, None
            for suffix, name in ((".br", "br"), (".gz", "gzip")):
                copy = target.with_name(target.name + suffix)
                if name in accepted and copy.is_file() and copy.stat().st_mtime >= target.stat().st_mtime:
                    chosen, encoding = copy, name
                    break
            stat = chosen.stat()
            etag = '"%x-%x%s"' % (int(stat.st_mtime_ns), stat.st_size, "-" + encoding if encoding else "")
            if self.headers.get("If-None-Match") == etag:
                self.send_response(304)
                self.send_header("ETag", etag)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(target.suffix, "application/octet-stream"))
            self.send_header("Content-Length", str(stat.st_size))
            self.send_header("ETag", etag)
            self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
            # Always asked again, cheaply (a 304): a rebuilt game is seen at once.
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.end_headers()
            if body:
                with open(chosen, "rb") as f:
                    while chunk := f.read(1 << 16):
                        self.wfile.write(chunk)

    return Handler


def main():
    parser = argparse.ArgumentParser(description="Serves Soulgate's web build.")
    parser.add_argument("site", type=pathlib.Path)
    parser.add_argument("--port", type=int, default=8615)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    root = args.site.resolve()
    if not (root / "index.html").is_file():
        sys.exit(f"webserve: {root} holds no index.html: build the web first (tools/web)")
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler_for(root))
    server.daemon_threads = True
    host = "localhost" if args.host in ("127.0.0.1", "::1", "localhost") else args.host
    print(f"serving http://{host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
