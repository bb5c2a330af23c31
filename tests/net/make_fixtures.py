"""Writes the files the net tests download. The test program computes the same contents."""

import os
import sys


def pattern(size):
    # Keep in step with PatternBytes in the tests.
    return bytes((i * 7 + i // 251) & 0xFF for i in range(size))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    root = sys.argv[1]
    for served in ("www", "ftp"):
        base = os.path.join(root, served)
        write(os.path.join(base, "pub", "files", "archive.1"), pattern(300000))
        write(os.path.join(base, "pub", "files", "empty.1"), b"")
        write(os.path.join(base, "pub", "files", "looks404.txt"), b"Error 404 is only text here")
        write(os.path.join(base, "rootfile.1"), pattern(20000))
    # The servers stop in the middle of the files of a directory marked CUT; the FTP server sends
    # more than the files of one marked LONG.
    for served in ("www", "ftp"):
        write(os.path.join(root, served, "pub", "cut", "archive.1"), pattern(300000))
        write(os.path.join(root, served, "pub", "cut", "CUT"), b"")
    write(os.path.join(root, "ftp", "pub", "long", "archive.1"), pattern(300000))
    write(os.path.join(root, "ftp", "pub", "long", "LONG"), b"")


if __name__ == "__main__":
    main()
