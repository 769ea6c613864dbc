#!/usr/bin/env python3
"""A loopback HTTP proxy for tests: it fetches nothing.

Each request's first line, less the protocol version (for example
"GET http://host:80/flash/95286.htm"), is appended to the log file, and every
request is answered with 200 and a tiny HTML page. The chosen port is written
to --port-file once the proxy listens, so a caller can wait for that file.
"""

import argparse
import http.server
import os
import signal
import sys
import threading
import time

PAGE = b"<!DOCTYPE html><html><head><title>test page</title></head><body>test page</body></html>\n"


class Recorder:
    def __init__(self, log_path):
        self._log_path = log_path
        self._lock = threading.Lock()
        self.last_request = time.monotonic()

    def record(self, line):
        with self._lock:
            self.last_request = time.monotonic()
            with open(self._log_path, "a", encoding="utf-8") as log:
                log.write(line + "\n")


def make_handler(recorder):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def _answer(self, with_body):
            recorder.record(f"{self.command} {self.path}")
            length = int(self.headers.get("Content-Length") or 0)
            if length:
                self.rfile.read(length)
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(PAGE)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            if with_body:
                self.wfile.write(PAGE)

        def do_GET(self):
            self._answer(True)

        def do_POST(self):
            self._answer(True)

        def do_HEAD(self):
            self._answer(False)

        def do_CONNECT(self):
            # Encrypted traffic is not ours to see: refuse the tunnel.
            recorder.record(f"CONNECT {self.path}")
            self.send_response(502)
            self.send_header("Content-Length", "0")
            self.end_headers()

        def log_message(self, format, *args):
            pass

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--log", required=True, help="file to append request lines to")
    parser.add_argument("--port-file", required=True, help="file to write the listening port to")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (0: any free one)")
    parser.add_argument("--idle-exit", type=float, default=0,
                        help="exit after this many seconds without a request (0: never)")
    options = parser.parse_args()

    recorder = Recorder(options.log)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), make_handler(recorder))
    server.daemon_threads = True
    signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown).start())

    # Written through a temporary name so that a reader never sees half a number.
    temporary = options.port_file + ".tmp"
    with open(temporary, "w", encoding="ascii") as port_file:
        port_file.write(f"{server.server_address[1]}\n")
    os.replace(temporary, options.port_file)

    if options.idle_exit > 0:
        def watch_idle():
            while time.monotonic() - recorder.last_request < options.idle_exit:
                time.sleep(5)
            server.shutdown()
        threading.Thread(target=watch_idle, daemon=True).start()

    server.serve_forever(poll_interval=0.2)
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
