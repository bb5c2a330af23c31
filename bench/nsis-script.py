#!/usr/bin/env python3
"""The NSIS side of bench/run.sh.

  nsis-script.py script MEMBERS INSTALLED CLEAN TARGET OUTFILE SCRIPT LAYOUT
      Writes an NSIS script that installs the product's members where our installation put them.
      MEMBERS is the tree setuparc extracted (members/inside/<archive>/..., members/<archive>/...);
      the installer's own archive (inside/setup.1) is left out, since NSIS carries its installer
      as its stub. INSTALLED is drive_c of a prefix that our setup.exe has just installed into,
      CLEAN that of the prefix it was copied from: a file that is new there and has a member's name
      is that member's destination. A member that our installer does not copy as it is (a
      configuration merged into another file) goes into the directory that received the most
      members, under its own name. LAYOUT gets one line per member: its destination relative to
      drive_c and its size, for the check below.

  nsis-script.py check LAYOUT INSTALLED
      Exits non-zero, saying what is wrong, unless every member is at its destination in
      INSTALLED with its size.
"""
import collections
import os
import sys


def files_under(root):
    """Relative paths (with /) of the files under root."""
    out = []
    for directory, _, names in os.walk(root):
        for name in names:
            out.append(os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/"))
    return out


def same_content(a, b):
    if os.path.getsize(a) != os.path.getsize(b):
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        while True:
            block = fa.read(1 << 16)
            if block != fb.read(1 << 16):
                return False
            if not block:
                return True


def nsis_string(text):
    # NSIS expands $ in every string; a literal dollar is written twice.
    return text.replace("$", "$$")


def write_script(members_root, installed, clean, target, outfile, script, layout):
    members_root = os.path.abspath(members_root)
    members = sorted(m for m in files_under(members_root) if not m.lower().startswith("inside/setup.1/"))
    if not members:
        sys.exit("nsis-script: no product members under %s" % members_root)
    before = set(p.lower() for p in files_under(clean))
    new_files = collections.defaultdict(list)
    for path in files_under(installed):
        parts = path.lower().split("/")
        # What the benchmark put there itself, and the installers' temporary files.
        if path.lower() in before or len(parts) == 1 or "temp" in parts:
            continue
        new_files[parts[-1]].append(path)

    destinations = {}
    used = set()
    for member in members:
        source = os.path.join(members_root, member)
        candidates = [p for p in new_files.get(os.path.basename(member).lower(), []) if p not in used]
        identical = [p for p in candidates if same_content(source, os.path.join(installed, p))]
        chosen = (identical or candidates or [None])[0]
        if chosen:
            used.add(chosen)
            destinations[member] = chosen
    if not destinations:
        sys.exit("nsis-script: none of the %d members is among the files our installation left" % len(members))
    main_dir = collections.Counter(os.path.dirname(d) for d in destinations.values()).most_common(1)[0][0]
    unmatched = [m for m in members if m not in destinations]
    for member in unmatched:
        destinations[member] = main_dir + "/" + os.path.basename(member)

    by_dir = collections.defaultdict(list)
    for member, destination in destinations.items():
        by_dir[os.path.dirname(destination)].append((os.path.basename(destination), member))
    lines = [
        "Unicode true",
        "Target %s" % target,
        # One deflate stream per file (no /SOLID), as in our archives; identical files are kept
        # once each, as our archives keep them, instead of sharing one stored block.
        "SetCompressor zlib",
        "SetDatablockOptimize off",
        "RequestExecutionLevel admin",
        # The destinations are absolute: the installation directory is the drive's root.
        "AllowRootDirInstall true",
        'Name "bench"',
        'OutFile "%s"' % nsis_string(outfile),
        'InstallDir "C:\\"',
        "Section",
    ]
    for directory in sorted(by_dir):
        lines.append('  SetOutPath "$INSTDIR\\%s"' % nsis_string(directory.replace("/", "\\")))
        for name, member in sorted(by_dir[directory]):
            lines.append('  File "/oname=%s" "%s"' % (nsis_string(name), nsis_string(os.path.join(members_root, member))))
    lines.append("SectionEnd")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    with open(layout, "w", encoding="utf-8") as f:
        for member in members:
            f.write("%s\t%d\n" % (destinations[member], os.path.getsize(os.path.join(members_root, member))))
    note = "; not copied as they are by ours, put into %s: %s" % (main_dir, " ".join(unmatched)) if unmatched else ""
    print("%d members in %d director%s%s" % (len(members), len(by_dir), "y" if len(by_dir) == 1 else "ies", note))


def check(layout, installed):
    wrong = []
    count = 0
    with open(layout, encoding="utf-8") as f:
        for line in f:
            count += 1
            path, size = line.rstrip("\n").split("\t")
            full = os.path.join(installed, path)
            if not os.path.isfile(full):
                wrong.append("%s missing" % path)
            elif os.path.getsize(full) != int(size):
                wrong.append("%s has %d bytes, not %s" % (path, os.path.getsize(full), size))
    if wrong:
        sys.exit("%d of %d members wrong: %s" % (len(wrong), count, "; ".join(wrong[:3])))


if __name__ == "__main__":
    if len(sys.argv) == 9 and sys.argv[1] == "script":
        write_script(*sys.argv[2:])
    elif len(sys.argv) == 4 and sys.argv[1] == "check":
        check(*sys.argv[2:])
    else:
        sys.exit(__doc__)
