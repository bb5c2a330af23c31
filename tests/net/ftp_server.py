"""The FTP server of the net tests: serves a directory on 127.0.0.1 to anonymous users and to the
users "setup" and "faults", both with password "secret", on a port the system picks, which it
writes to a file once it listens. While the directory holds a file REFUSE-<user>, that user's
logins are refused as if the password were wrong: a test takes its own user's account away
without touching the others'. A download from a directory that holds a file named SLOW comes at
about 256 KB a second, so that a test can watch it while it lasts. In a directory that holds a
file named CUT, a file of more than 4,096 bytes ends after half of it, as when the server stops in
the middle of a download; in one that holds LONG, such a file comes with 4,096 more bytes after
it. FTP announces no size, so the client sees either as a whole file."""

import io
import logging
import os
import sys

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class RefusingAuthorizer(DummyAuthorizer):
    def __init__(self, root):
        super().__init__()
        self.root = root

    def validate_authentication(self, username, password, handler):
        if os.path.exists(os.path.join(self.root, "REFUSE-" + username)):
            raise AuthenticationFailed("Authentication failed.")
        super().validate_authentication(username, password, handler)


class FaultyWhereAskedFS(AbstractedFS):
    """Opens a file of a directory marked CUT or LONG as the bytes the fault makes of it."""

    def open(self, filename, mode):
        directory = os.path.dirname(filename)
        cut = os.path.isfile(os.path.join(directory, "CUT"))
        long = os.path.isfile(os.path.join(directory, "LONG"))
        if "r" not in mode or not (cut or long) or os.path.getsize(filename) <= 4096:
            return super().open(filename, mode)
        with open(filename, "rb") as f:
            body = f.read()
        body = body[: len(body) // 2] if cut else body + bytes(range(256)) * 16
        faulty = io.BytesIO(body)
        faulty.name = filename
        return faulty


SLOW_BLOCK = 16 * 1024
SLOW_RATE = 256 * 1024


class SlowWhereAskedDTPHandler(DTPHandler):
    """Sends a block at a time with a pause after each when the directory of the session holds
    SLOW (a client changes into a file's directory before it opens the data connection for it).
    The pause lets the server's other sessions go on."""

    def __init__(self, sock, cmd_channel):
        super().__init__(sock, cmd_channel)
        directory = cmd_channel.fs.ftp2fs(cmd_channel.fs.cwd)
        self.slow = os.path.isfile(os.path.join(directory, "SLOW"))
        self.pause = None
        if self.slow:
            self.ac_out_buffer_size = SLOW_BLOCK

    def use_sendfile(self):
        # A file of bytes in memory has no descriptor to send from.
        if isinstance(self.file_obj, io.BytesIO):
            return False
        return not self.slow and super().use_sendfile()

    def send(self, data):
        sent = super().send(data)
        if self.slow and sent > 0 and self.connected:
            self.del_channel()
            self.pause = self.ioloop.call_later(
                sent / SLOW_RATE, lambda: self.add_channel(events=self.ioloop.WRITE), _errback=self.handle_error
            )
        return sent

    def close(self):
        if self.pause is not None and not self.pause.cancelled:
            self.pause.cancel()
        super().close()


def main():
    root, port_file = sys.argv[1], sys.argv[2]
    logging.basicConfig(level=logging.WARNING)
    authorizer = RefusingAuthorizer(root)
    authorizer.add_anonymous(root)
    for user in ("setup", "faults"):
        authorizer.add_user(user, "secret", root, perm="elr")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.dtp_handler = SlowWhereAskedDTPHandler
    handler.abstracted_fs = FaultyWhereAskedFS
    server = FTPServer(("127.0.0.1", 0), handler)
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
