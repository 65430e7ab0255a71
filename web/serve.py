#!/usr/bin/env python3

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Serves the browser build as a web server should: each file compressed
(its brotli or gzip copy, when the browser takes it), files named by their
content cached for a year, the page, the manifest and the service worker
asked for again on every visit, the licence and the notices shown as text.
It holds up under load: a connection that sends or takes nothing for a
while is let go, a bounded number of threads serve, and when the process
runs out of file descriptors each visitor gets a plain 503, with one log
line for a whole stretch of them.

    python3 web/serve.py FOLDER [PORT] [--quiet]     (port 0: any free one)
"""
import errno
import http.server
import os
import re
import socket
import sys
import threading
import time

HASHED = re.compile(r"\.[0-9a-f]{10}\.[A-Za-z0-9]+$")
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".gz": "application/gzip",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))

# A connection that sends or takes nothing for this long is let go.
TIMEOUT_S = 10
# Connections the system queues while every thread is busy.
BACKLOG = 128
# Threads serving at once; past them, connections wait in the queue.
THREADS = 128
# Refusals for want of file descriptors are logged once a period.
REFUSALS_LOGGED_EVERY_S = 10
REFUSAL = (
    b"HTTP/1.0 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\n"
    b"Content-Length: 37\r\nRetry-After: 5\r\nConnection: close\r\n\r\n"
    b"Too many visitors at once: try again.\n"
)
OUT_OF_DESCRIPTORS = (errno.EMFILE, errno.ENFILE)


def out_of_descriptors(error):
    return isinstance(error, OSError) and error.errno in OUT_OF_DESCRIPTORS


def accepted_encodings(header):
    """The codings an Accept-Encoding header takes: those named without q=0."""
    taken = set()
    for part in header.split(","):
        name, *params = [field.strip() for field in part.split(";")]
        quality = 1.0
        for param in params:
            key, _, value = param.partition("=")
            if key.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            taken.add(name.lower())
    return taken


def cache_control(path):
    if HASHED.search(path):
        return "public, max-age=31536000, immutable"
    return "no-cache"


def refuse(connection):
    """Answers a connection 503 without waiting on it: what it has sent is
    read first, so that closing it does not reset it before the answer."""
    try:
        connection.setblocking(False)
        connection.send(REFUSAL)
        connection.shutdown(socket.SHUT_WR)
        while connection.recv(65536):
            pass
    except OSError:
        pass


class Refusals:
    """Counts the visitors turned away; says so once a period, not each time."""

    def __init__(self):
        self.lock = threading.Lock()
        self.count = 0
        self.logged_at = None

    def note(self):
        with self.lock:
            self.count += 1
            now = time.monotonic()
            if self.logged_at is not None and now - self.logged_at < REFUSALS_LOGGED_EVERY_S:
                return
            first = self.logged_at is None
            self.logged_at, count, self.count = now, self.count, 0
        if first:
            print("serve.py: out of file descriptors: answering 503 until some are free", file=sys.stderr, flush=True)
        else:
            print(f"serve.py: out of file descriptors: {count} answered 503 in the last "
                  f"{REFUSALS_LOGGED_EVERY_S} s or more", file=sys.stderr, flush=True)


class Handler(http.server.SimpleHTTPRequestHandler):
    quiet = False
    timeout = TIMEOUT_S

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
        encoding, served = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        stat = os.stat(served)
        last_modified = self.date_time_string(int(stat.st_mtime))
        # The tag changes with every write, even within the same second.
        etag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}"'
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", cache_control(path))
            self.end_headers()
            return None
        try:
            source = open(served, "rb")
        except OSError as error:
            if not out_of_descriptors(error):
                raise
            # Answered as the connections refused before a thread: no line each.
            self.server.refusals.note()
            self.close_connection = True
            self.wfile.write(REFUSAL)
            return None
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", last_modified)
        self.send_header("ETag", etag)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Cache-Control", cache_control(path))
        self.end_headers()
        return source

    def end_headers(self):
        # Every answer is of the type it says: no browser guesses another.
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    request_queue_size = BACKLOG
    daemon_threads = True
    block_on_close = False

    def __init__(self, *args, **kwargs):
        self.slots = threading.BoundedSemaphore(THREADS)
        self.refusals = Refusals()
        # One descriptor kept aside: when none is left, it is given up to
        # take a waiting connection long enough to answer it 503.
        self.reserve = open(os.devnull, "rb")
        super().__init__(*args, **kwargs)

    def get_request(self):
        try:
            return super().get_request()
        except OSError as error:
            if out_of_descriptors(error):
                self.refuse_one()
            raise

    def refuse_one(self):
        if self.reserve is None:
            # Not even the one kept aside: the connections wait in the queue.
            time.sleep(0.05)
        else:
            self.reserve.close()
            self.reserve = None
            try:
                connection, _ = self.socket.accept()
                with connection:
                    refuse(connection)
            except OSError:
                pass
        try:
            self.reserve = self.reserve or open(os.devnull, "rb")
        except OSError:
            pass
        self.refusals.note()

    def process_request(self, request, client_address):
        # At most THREADS at once: the others wait in the listen queue.
        self.slots.acquire()
        try:
            super().process_request(request, client_address)
        except RuntimeError:  # no thread could be started
            self.slots.release()
            self.refusals.note()
            refuse(request)
            self.shutdown_request(request)

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()

    def handle_error(self, request, client_address):
        error = sys.exc_info()[1]
        if out_of_descriptors(error):
            self.refusals.note()
        elif not isinstance(error, (ConnectionError, TimeoutError)):  # a visitor gone is no error
            super().handle_error(request, client_address)


def main():
    args = [arg for arg in sys.argv[1:] if arg != "--quiet"]
    if not args:
        sys.exit(__doc__)
    Handler.quiet = "--quiet" in sys.argv
    folder, port = args[0], int(args[1]) if len(args) > 1 else 8000
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    with Server(("127.0.0.1", port), handler) as server:
        print(f"Serving HTTP on 127.0.0.1 port {server.server_address[1]}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
