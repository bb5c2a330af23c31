"""The HTTP server of the net tests: serves a directory on 127.0.0.1 on a port the system picks,
and writes that port to a file once it listens. Paths under /nolength/ are served without a
Content-Length header (the body ends when the connection closes). In a directory that holds a
file named CUT, a file of more than 4,096 bytes is announced whole but the connection closes
after half of it, as when the server stops in the middle of a download; smaller files (a file
list) come whole. Removing CUT brings the server back."""

import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/nolength/"):
            self.send_special(os.path.join(self.directory, self.path[len("/nolength/"):].lstrip("/")), False)
            return
        name = self.translate_path(self.path)
        if os.path.isfile(os.path.join(os.path.dirname(name), "CUT")):
            self.send_special(name, True)
            return
        super().do_GET()

    def send_special(self, name, cut):
        if not os.path.isfile(name):
            self.send_error(404)
            return
        with open(name, "rb") as f:
            body = f.read()
        self.protocol_version = "HTTP/1.0"
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if cut:
            self.send_header("Content-Length", str(len(body)))
            if len(body) > 4096:
                body = body[: len(body) // 2]
        self.send_header("Connection", "close")
        self.end_headers()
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
