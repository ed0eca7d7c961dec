#!/usr/bin/env python3
"""Serves the web build's site folder on this machine, as a phone browser would get it from a web host:
each file brotli- or gzip-compressed when the browser takes it (from the .br and .gz copies tools/web
makes beside it, when the copy was made from the file as it is now: tools/web records the content hash
each copy was made from in the site's .copies), with the types a browser needs (application/wasm for streaming compilation) and
revalidation by ETag, so the service worker's install fetches nothing twice.

    tools/webserve.py SITE_DIR [--port N] [--host H]

Prints "serving http://HOST:PORT/" once it listens (port 0 picks a free one), then serves until stopped.
Only files inside SITE_DIR are ever served."""
import argparse
import hashlib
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


# The list tools/web writes beside the copies: one line per copy, "SHA256 NAME" (NAME with its .br or
# .gz), the hash being that of the file the copy was made from.
COPIES = ".copies"


class Copies:
    """Which compressed copies are their file's own. The hashes of the files are kept by size and time,
    so a file is read again only once it changes; the list is read again when it changes."""

    def __init__(self, root: pathlib.Path):
        self.root = root
        self.hashes = {}  # path -> ((mtime_ns, size), sha256)
        self.recorded = {}
        self.recorded_stamp = None

    def _hash(self, path: pathlib.Path) -> str:
        stat = path.stat()
        stamp = (stat.st_mtime_ns, stat.st_size)
        known = self.hashes.get(path)
        if known and known[0] == stamp:
            return known[1]
        digest = hashlib.sha256()
        with open(path, "rb") as f:
            while chunk := f.read(1 << 20):
                digest.update(chunk)
        self.hashes[path] = (stamp, digest.hexdigest())
        return digest.hexdigest()

    def _list(self):
        listing = self.root / COPIES
        try:
            stat = listing.stat()
        except FileNotFoundError:
            self.recorded, self.recorded_stamp = {}, None
            return self.recorded
        stamp = (stat.st_mtime_ns, stat.st_size)
        if stamp != self.recorded_stamp:
            recorded = {}
            for line in listing.read_text(encoding="utf-8").splitlines():
                digest, _, name = line.partition(" ")
                if name:
                    recorded[name] = digest
            self.recorded, self.recorded_stamp = recorded, stamp
        return self.recorded

    def own(self, target: pathlib.Path, copy: pathlib.Path) -> bool:
        """Whether `copy` (beside `target`) was made from `target` as it is now."""
        if not copy.is_file():
            return False
        name = copy.relative_to(self.root).as_posix()
        recorded = self._list().get(name)
        return recorded is not None and recorded == self._hash(target)


def handler_for(root: pathlib.Path):
    copies = Copies(root)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "webserve"
        sys_version = ""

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
            if target.name == COPIES:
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
                if name in accepted and copies.own(target, copy):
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
