#!/usr/bin/python3
"""Serves the browser build on this machine only (127.0.0.1), as a static web host would.

    web/serve.py DIR [--port N] [--ready FILE] [--log FILE]

Files are sent compressed when the browser accepts it and DIR holds a .gz copy beside them
(scripts/web writes those), with the types browsers insist on (application/wasm). Every
answer says no-cache with an ETag and a Last-Modified date, so a browser asks again at each
load and a file it already has comes back as a bodiless 304. With --port 0 a free
port is taken; --ready FILE receives the address once the server listens.
"""
import argparse
import email.utils
import functools
import http.server
import os
import pathlib
import sys

TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript',
    '.html': 'text/html; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        if os.environ.get('FORMICARY_SERVE_LOG'):
            super().log_message(format, *args)

    def send_head(self):
        path = pathlib.Path(self.translate_path(self.path))
        if path.is_dir():
            path = path / 'index.html'
        packed = path.with_name(path.name + '.gz')
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not path.is_file():
            self.send_error(404, 'not found')
            return None
        use = packed if accepts and packed.is_file() else path
        # A browser that has the file asks again with its ETag or date; the same file is then
        # answered with 304 and no body.
        stat = use.stat()
        tag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}{"-gz" if use is packed else ""}"'
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        if self._unchanged(tag, stat.st_mtime):
            self._note(304, 0)
            self.send_response(304)
            self.send_header('ETag', tag)
            self.send_header('Last-Modified', modified)
            self.send_header('Cache-Control', 'no-cache')
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            return None
        body = open(use, 'rb')
        self._note(200, stat.st_size)
        self.send_response(200)
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', modified)
        self.send_header('Content-Type', TYPES.get(path.suffix, 'application/octet-stream'))
        if use is packed:
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(use.stat().st_size))
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return body

    def _note(self, status, size):
        """One line per answer in the --log file: status, path, bytes of the body."""
        if self.server.log_path:
            with open(self.server.log_path, 'a') as log:
                log.write(f'{status} {self.path.split("?")[0]} {size}\n')

    def _unchanged(self, tag, mtime):
        asked = self.headers.get('If-None-Match')
        if asked is not None:
            return tag in [t.strip() for t in asked.split(',')] or asked.strip() == '*'
        since = self.headers.get('If-Modified-Since')
        if since:
            try:
                return int(mtime) <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                return False
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('dir')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--ready')
    parser.add_argument('--log', help='a file that gets one line per answer: status path bytes')
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.dir)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler)
    server.log_path = args.log
    address = f'http://127.0.0.1:{server.server_address[1]}/'
    if args.ready:
        pathlib.Path(args.ready).write_text(address)
    print(f'Formicary is served at {address} (Ctrl+C stops)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
