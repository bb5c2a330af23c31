"""The HTTP server of the net tests: serves a directory on 127.0.0.1 on a port the system picks,
and writes that port to a file once it listens. Paths under /nolength/ are served without a
Content-Length header (the body ends when the connection closes). In a directory that holds a
file named CUT, a file of more than 4,096 bytes is announced whole but the connection closes
after half of it, as when the server stops in the middle of a download; smaller files (a file
list) come whole. Removing CUT brings the server back. In a directory that holds a file named
SLOW, a file of more than 4,096 bytes comes whole but at about 256 KB a second, so that a test can
watch the download while it lasts."""

import http.server
import os
import sys
import time

SLOW_BLOCK = 16 * 1024
SLOW_RATE = 256 * 1024


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/nolength/"):
            name = os.path.join(self.directory, self.path[len("/nolength/"):].lstrip("/"))
            self.send_special(name, length=False)
            return
        name = self.translate_path(self.path)
        directory = os.path.dirname(name)
        if os.path.isfile(os.path.join(directory, "CUT")):
            self.send_special(name, cut=True)
            return
        if os.path.isfile(os.path.join(directory, "SLOW")):
            self.send_special(name, slow=True)
            return
        super().do_GET()

    def send_special(self, name, length=True, cut=False, slow=False):
        if not os.path.isfile(name):
            self.send_error(404)
            return
        with open(name, "rb") as f:
            body = f.read()
        self.protocol_version = "HTTP/1.0"
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        if cut and len(body) > 4096:
            body = body[: len(body) // 2]
        if slow and len(body) > 4096:
            for start in range(0, len(body), SLOW_BLOCK):
                self.wfile.write(body[start : start + SLOW_BLOCK])
                self.wfile.flush()
                time.sleep(SLOW_BLOCK / SLOW_RATE)
        else:
            self.wfile.write(body)
        self.close_connection = True

    def log_message(self, format, *args):
        pass


def main():
    root, port_file = sys.argv[1], sys.argv[2]
    handler = lambda *a, **k: Handler(*a, directory=root, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
