#!/usr/bin/python3
"""A small HTTP server on 127.0.0.1 for the download tests.

Serves the files of a folder under /ftp/..., and a few made-up failures:
/mangler (404), /videre (302), /sakte (stalls after the first bytes),
/brutt (the connection is dropped halfway), /ukjent?ms=DELAY (no length announced),
/stor?n=BYTES&ms=DELAY (a long body in 8 KB pieces). Prints its port on
the first line of standard output and runs until it is stopped."""
import http.server
import socketserver
import sys
import time
import urllib.parse

MAPPE = sys.argv[1] if len(sys.argv) > 1 else "."


class Behandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def hode(self, status, lengde=None, ekstra=()):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if lengde is not None:
            self.send_header("Content-Length", str(lengde))
        for k, v in ekstra:
            self.send_header(k, v)
        self.end_headers()

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        q = urllib.parse.parse_qs(url.query)
        try:
            if url.path.startswith("/ftp/") or url.path.startswith("/Norsk/"):
                navn = urllib.parse.unquote(url.path.rsplit("/", 1)[1])
                try:
                    with open(f"{MAPPE}/{navn}", "rb") as f:
                        data = f.read()
                except OSError:
                    self.hode(404, 0)
                    return
                self.hode(200, len(data))
                self.wfile.write(data)
            elif url.path == "/mangler":
                body = b"finnes ikke"
                self.hode(404, len(body))
                self.wfile.write(body)
            elif url.path == "/videre":
                self.hode(302, 0, [("Location", "/ftp/a.txt")])
            elif url.path == "/sakte":
                self.hode(200, 1000)
                self.wfile.write(b"x" * 10)
                self.wfile.flush()
                time.sleep(float(q.get("s", ["8"])[0]))
                self.wfile.write(b"x" * 990)
            elif url.path == "/brutt":
                self.hode(200, 100000)
                self.wfile.write(b"y" * 5000)
                self.wfile.flush()
                self.close_connection = True
                self.connection.shutdown(2)
            elif url.path == "/ukjent":
                # ?ms=DELAY sends it in ten pieces, so the window is seen mid-transfer
                ms = float(q.get("ms", ["0"])[0])
                self.send_response(200)
                self.send_header("Connection", "close")
                self.end_headers()
                for _ in range(10):
                    self.wfile.write(b"uten lengde\n" * 10)
                    self.wfile.flush()
                    if ms:
                        time.sleep(ms / 1000.0)
                self.close_connection = True
            elif url.path == "/stor":
                n = int(q.get("n", ["1000000"])[0])
                ms = float(q.get("ms", ["0"])[0])
                self.hode(200, n)
                sendt = 0
                while sendt < n:
                    bit = min(8192, n - sendt)
                    self.wfile.write(b"z" * bit)
                    self.wfile.flush()
                    sendt += bit
                    if ms:
                        time.sleep(ms / 1000.0)
            else:
                self.hode(404, 0)
        except (BrokenPipeError, ConnectionResetError):
            pass


class Tjener(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


t = Tjener(("127.0.0.1", 0), Behandler)
print(t.server_address[1], flush=True)
t.serve_forever()
