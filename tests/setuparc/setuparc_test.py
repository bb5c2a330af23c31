#!/usr/bin/env python3
"""Runs setuparc on archives made from fixed files, and checks what it lists, extracts, splits and
verifies, and the errors it reports. The native build and the Windows build (under Wine) run the
same script against the same expectations, so both make and read the same archives byte for byte.

usage: setuparc_test.py COMMAND...   (the command that starts setuparc, e.g. a Wine wrapper and
                                      setuparc.exe)
"""

import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

RUNNER = sys.argv[1:]
# Dates are stored in local time; one zone for every run.
ENV = dict(os.environ, TZ="UTC")
# 2001-02-03 04:05:06 UTC.
MTIME_NS = 981173106 * 10**9
CORRUPT = ("Could not read the file headers for the compressed file. "
           "The Archive file could possible be corrupt")

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def run(work, *args, code=0):
    done = subprocess.run(RUNNER + list(args), cwd=work, env=ENV, capture_output=True, timeout=300)
    out = done.stdout.decode("utf-8").replace("\r\n", "\n")
    err = done.stderr.decode("utf-8").replace("\r\n", "\n")
    check(done.returncode == code,
          f"setuparc {' '.join(args)}: exit {done.returncode}, expected {code}; stderr: {err!r}")
    return out, err


def noise(size):
    """Bytes that do not compress, the same on every run."""
    out = bytearray()
    counter = 0
    while len(out) < size:
        out += hashlib.sha256(counter.to_bytes(4, "little")).digest()
        counter += 1
    return bytes(out[:size])


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    os.utime(path, ns=(MTIME_NS, MTIME_NS))


def read(path):
    with open(path, "rb") as f:
        return f.read()


FILES = {
    "in/a.txt": b"alpha\r\n",
    "in/b.bin": noise(250_000),
    "in/c.txt": "".join(f"{i}\n" for i in range(1, 20_001)).encode(),
}

# The directory both builds must write for the fixed files: in/a.txt and in/b.bin added with id 5
# at the maximum level, then in/c.txt appended at the fastest.
EXPECTED_MEMBERS = [
    {"number": 1, "last_volume": 0, "data_end": 191, "name": "in/a.txt", "next_header": 192, "size": 7,
     "data_start": 177, "compressed_size": 15, "first_volume": 0, "unique_id": 5, "version": ""},
    {"number": 2, "last_volume": 0, "data_end": 250449, "name": "in/b.bin", "next_header": 250450,
     "size": 250000, "data_start": 364, "compressed_size": 250086, "first_volume": 0, "unique_id": 5,
     "version": ""},
    {"number": 1, "last_volume": 0, "data_end": 289562, "name": "in/c.txt", "next_header": 289563,
     "size": 108894, "data_start": 250622, "compressed_size": 38941, "first_volume": 0, "unique_id": 0,
     "version": ""},
]
EXPECTED_DATE = 36925.17020833333
# The whole archive; zlib 1.2.13 on both sides.
EXPECTED_SHA256 = "8197ca098b0ddcc72525401f880afb3f92810422a9ea7fce5761d455f4c37114"
KEYS = ["number", "date", "last_volume", "data_end", "name", "next_header", "size", "data_start",
        "compressed_size", "first_volume", "unique_id", "version"]


def listing(work, *args):
    out, _ = run(work, "list", *args, "--json")
    try:
        return json.loads(out)
    except ValueError:
        check(False, f"list {' '.join(args)} --json printed no JSON: {out!r}")
        return {"spanned": -1, "members": []}


def trailer(setup_start, setup_end, files_start, files_end):
    """The 56 bytes at the end of a self-extracting setup."""
    return (bytes([14]) + b"SELFEXTRACTING\0" +
            struct.pack("<4i", setup_start, setup_end, files_start, files_end) + bytes(24))


def pe_loader(size=5000):
    """A loading program with the headers of a 64-bit PE image up to an empty security directory."""
    head = bytearray(b"MZ" + b"L" * (size - 2))
    struct.pack_into("<I", head, 0x3C, 128)
    struct.pack_into("<IHHIIIHH", head, 128, 0x4550, 0x8664, 0, 0, 0, 0, 240, 0x22)
    struct.pack_into("<H", head, 152, 0x20B)
    struct.pack_into("<I", head, 152 + 108, 16)
    struct.pack_into("<II", head, SECURITY_ENTRY, 0, 0)
    return bytes(head)


# Data directory 4 of pe_loader's optional header (at 152): its file offset and size.
SECURITY_ENTRY = 152 + 112 + 4 * 8


def signed(setup, extra=b""):
    """setup as an Authenticode signer leaves it: zero padding to a multiple of 8, then a
    certificate table (stand-in bytes) named by the security directory; then extra, which no signer
    writes."""
    padded = bytearray(setup + bytes(-len(setup) % 8))
    table = b"\x30" * 1024
    struct.pack_into("<II", padded, SECURITY_ENTRY, len(padded), len(table))
    return bytes(padded) + table + extra


def check_setup(work):
    """A self-extracting setup: a loading program, then setup.1 and files.1, then the trailer."""
    run(work, "add", "setup.1", "in/a.txt", "--id", "3")
    setup1 = read(os.path.join(work, "setup.1"))
    files1 = read(os.path.join(work, "files.1"))
    loader = b"MZ" + b"L" * 4998
    files_start = len(loader) + len(setup1)
    write(os.path.join(work, "setup.exe"), loader + setup1 + files1 +
          trailer(len(loader), files_start - 1, files_start, files_start + len(files1) - 1))
    write(os.path.join(work, "nofiles.exe"), loader + setup1 + trailer(len(loader), files_start - 1, 0, 0))

    listed = listing(work, "setup.exe")
    names = [(a.get("name"), a.get("start"), a.get("end")) for a in listed.get("archives", [])]
    check(names == [("setup.1", 5000, files_start - 1),
                    ("files.1", files_start, files_start + len(files1) - 1)], f"the setup's archives: {names}")
    for archive in listed.get("archives", []):
        alone = listing(work, archive["name"])
        check({"spanned": archive["spanned"], "members": archive["members"]} == alone,
              f"{archive['name']} inside the setup lists as it does alone")
    out, _ = run(work, "list", "setup.exe")
    lines = out.splitlines()
    check(lines[0] == f"# setup.1: bytes 5000 to {files_start - 1}" and lines[1].startswith("1\tin/a.txt\t7\t") and
          lines[2] == f"# files.1: bytes {files_start} to {files_start + len(files1) - 1}" and len(lines) == 6,
          f"the setup's listing: {out!r}")
    out, _ = run(work, "verify", "setup.exe")
    check(out == "setup.1: 1 members, 7 bytes: OK\nfiles.1: 3 members, 358901 bytes: OK\n", f"verify setup: {out!r}")
    run(work, "extract", "setup.exe", "fromsetup")
    check(read(os.path.join(work, "fromsetup", "setup.1", "a.txt")) == FILES["in/a.txt"], "setup.1 extracted")
    for name, data in FILES.items():
        check(read(os.path.join(work, "fromsetup", "files.1", os.path.basename(name))) == data,
              f"{name} from the setup")
    names = [a.get("name") for a in listing(work, "nofiles.exe").get("archives", [])]
    check(names == ["setup.1"], f"a setup without files.1: {names}")
    check(listing(work, "setup.exe", "--offset", str(files_start)) == listing(work, "files.1"),
          "--offset reads one archive of the setup")

    # signed: the trailer lies before the certificate table and the signer's padding.
    pe_setup = pe_loader() + setup1 + files1 + trailer(5000, files_start - 1, files_start,
                                                       files_start + len(files1) - 1)
    write(os.path.join(work, "signed.exe"), signed(pe_setup))
    check(listing(work, "signed.exe") == listed, "a signed setup lists as the unsigned one")
    out, _ = run(work, "verify", "signed.exe")
    check(out == "setup.1: 1 members, 7 bytes: OK\nfiles.1: 3 members, 358901 bytes: OK\n", f"verify signed: {out!r}")

    # a trailer whose ranges leave the file, and one that is cut off.
    cases = [
        ("beyond.exe", loader + setup1 + trailer(len(loader), files_start + 100, 0, 0),
         "the place of setup.1 lies outside the file"),
        ("order.exe", loader + setup1 + files1 + trailer(len(loader), files_start - 1, 10, files_start),
         "the place of files.1 lies outside the file"),
        ("appended.exe", signed(pe_setup, b"unsigned bytes"),
         "data follows the certificate table that its security directory names"),
        ("cutsigned.exe", signed(pe_setup)[:-10],
         "the certificate table that its security directory names lies outside the file"),
    ]
    for name, data, problem in cases:
        write(os.path.join(work, name), data)
        for command in ("list", "verify"):
            _, err = run(work, command, name, code=1)
            check(err == f"{name} is a damaged self-extracting setup: {problem}\n", f"{command} {name}: {err!r}")
    _, err = run(work, "extract", "setup.exe", "out", "in/a.txt", code=2)
    check(err.startswith("Members are named in one archive"), f"members of a setup: {err!r}")


def filelist_record(name, size, date, version):
    return (struct.pack("<id", size, date) + name.encode().ljust(40, b"\0")[:40] +
            version.encode().ljust(20, b"\0")[:20])


def check_filelist(work):
    """filelist.lst: a count, then 72-byte records."""
    records = [filelist_record("BDEFile1", 1234, 45000.5, "5.1.1.1"), filelist_record("Two", 7, 36925.0, "")]
    write(os.path.join(work, "filelist.lst"), struct.pack("<i", 2) + b"".join(records))
    out, _ = run(work, "filelist", "filelist.lst")
    check(out == "BDEFile1\t1234\t2023-03-15 12:00:00\t5.1.1.1\nTwo\t7\t2001-02-03 00:00:00\t\n",
          f"filelist: {out!r}")
    out, _ = run(work, "filelist", "filelist.lst", "--json")
    try:
        listed = json.loads(out)
    except ValueError:
        listed = {}
    check(listed == {"files": [{"name": "BDEFile1", "size": 1234, "date": 45000.5, "version": "5.1.1.1"},
                               {"name": "Two", "size": 7, "date": 36925.0, "version": ""}]},
          f"filelist --json: {out!r}")
    write(os.path.join(work, "short.lst"), struct.pack("<i", 3) + b"".join(records))
    _, err = run(work, "filelist", "short.lst", code=1)
    check(err == "short.lst is not a whole file list: its count promises more records than it holds\n",
          f"short filelist: {err!r}")


def main():
    work = tempfile.mkdtemp(prefix="setuparc-test-")
    try:
        for name, data in FILES.items():
            write(os.path.join(work, name), data)

        # add, then add to it.
        run(work, "add", "files.1", "in/a.txt", "in/b.bin", "--id", "5")
        run(work, "add", "files.1", "in/c.txt", "--append", "--level", "fastest")
        digest = hashlib.sha256(read(os.path.join(work, "files.1"))).hexdigest()
        check(digest == EXPECTED_SHA256, f"the archive's bytes (SHA-256 {digest})")
        listed = listing(work, "files.1")
        check(listed["spanned"] == 0, "a new archive is chained")
        for member in listed["members"]:
            check(list(member.keys()) == KEYS, f"JSON keys {list(member.keys())}")
            check(abs(member.pop("date") - EXPECTED_DATE) < 1e-9, "the stored day count")
        check(listed["members"] == EXPECTED_MEMBERS, f"the directory: {listed['members']}")

        out, _ = run(work, "list", "files.1")
        check(out.splitlines()[1] == "2\tin/b.bin\t250000\t250086\t2001-02-03 04:05:06\t\t5\t0-0",
              f"the listing: {out!r}")

        # extract everything, one member, and nothing over an existing file.
        run(work, "extract", "files.1", "out")
        for name, data in FILES.items():
            check(read(os.path.join(work, "out", os.path.basename(name))) == data, f"extracted {name}")
        check(os.stat(os.path.join(work, "out", "c.txt")).st_mtime_ns == MTIME_NS, "the extracted date")
        run(work, "extract", "files.1", "one", "IN/C.TXT")
        check(sorted(os.listdir(os.path.join(work, "one"))) == ["c.txt"], "one member extracted")
        write(os.path.join(work, "one", "c.txt"), b"kept")
        run(work, "extract", "files.1", "one", "in/c.txt", "--overwrite", "never")
        check(read(os.path.join(work, "one", "c.txt")) == b"kept", "--overwrite never keeps the file")

        # split onto volumes of 100,000 bytes, read them back.
        run(work, "split", "files.1", "vols", "--volume-size", "100000")
        sizes = [os.path.getsize(os.path.join(work, "vols", f"files.{k}")) for k in (1, 2, 3)]
        check(sizes == [100_000, 100_000, 89_563], f"volume sizes {sizes}")
        check(not os.path.exists(os.path.join(work, "vols", "files.4")), "three volumes")
        spanned = listing(work, "vols/files.1")
        check(spanned["spanned"] == 1, "a volume set is directory-first")
        volumes = [(m["first_volume"], m["last_volume"]) for m in spanned["members"]]
        check(volumes == [(1, 1), (1, 3), (3, 3)], f"members' volumes {volumes}")
        out, _ = run(work, "verify", "vols/files.1")
        check(out == "3 members, 358901 bytes: OK\n", f"verify: {out!r}")
        run(work, "extract", "vols/files.1", "fromvols")
        for name, data in FILES.items():
            check(read(os.path.join(work, "fromvols", os.path.basename(name))) == data, f"{name} from volumes")

        # the archive inside a host file.
        write(os.path.join(work, "host.exe"), b"M" * 1000 + read(os.path.join(work, "files.1")) + b"trailer")
        hosted = listing(work, "host.exe", "--offset", "1000")
        check(hosted == listing(work, "files.1"), "the hosted archive lists the same")
        run(work, "verify", "host.exe", "--offset", "1000")

        check_setup(work)
        check_filelist(work)

        # errors: one line on standard error, exit 1.
        _, err = run(work, "list", "missing.1", code=1)
        check(err == "Cannot open the compressed file missing.1\n", f"missing archive: {err!r}")
        archive = bytearray(read(os.path.join(work, "files.1")))
        bad = bytearray(archive)
        bad[0:4] = (1_000_000).to_bytes(4, "little")
        write(os.path.join(work, "count.1"), bytes(bad))
        _, err = run(work, "list", "count.1", code=1)
        check(err == CORRUPT + "\n", f"count beyond the file: {err!r}")
        bad = bytearray(archive)
        for i in range(400, 460):
            bad[i] ^= 0x5A
        write(os.path.join(work, "data.1"), bytes(bad))
        _, err = run(work, "verify", "data.1", code=1)
        check(err == "error\n", f"corrupt data: {err!r}")
        _, err = run(work, "extract", "files.1", "out", "nope", code=1)
        check(err == "The file <nope> was not found in the archive <files.1>\n", f"missing member: {err!r}")
        os.remove(os.path.join(work, "vols", "files.2"))
        _, err = run(work, "verify", "vols/files.1", code=1)
        check(err == "Could not open the correct disk file 2\n", f"missing volume: {err!r}")
        _, err = run(work, "split", "files.1", "vols", code=2)
        check(err.startswith("Option --volume-size is required\nusage: "), f"usage error: {err!r}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("setuparc: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
