"""The FTP server of the net tests: serves a directory on 127.0.0.1 to anonymous users and to the
users "setup" and "faults", both with password "secret", on a port the system picks, which it
writes to a file once it listens. While the directory holds a file REFUSE-<user>, that user's
logins are refused as if the password were wrong: a test takes its own user's account away
without touching the others'."""

import logging
import os
import sys

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class RefusingAuthorizer(DummyAuthorizer):
    def __init__(self, root):
        super().__init__()
        self.root = root

    def validate_authentication(self, username, password, handler):
        if os.path.exists(os.path.join(self.root, "REFUSE-" + username)):
            raise AuthenticationFailed("Authentication failed.")
        super().validate_authentication(username, password, handler)


def main():
    root, port_file = sys.argv[1], sys.argv[2]
    logging.basicConfig(level=logging.WARNING)
    authorizer = RefusingAuthorizer(root)
    authorizer.add_anonymous(root)
    for user in ("setup", "faults"):
        authorizer.add_user(user, "secret", root, perm="elr")
    handler = FTPHandler
    handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), handler)
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
