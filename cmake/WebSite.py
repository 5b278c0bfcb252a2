# SPDX-License-Identifier: GPL-3.0-or-later
"""Lays out the web build's site: the folder a web server hosts as it stands.

    WebSite.py --built DIR --name spotfive --page DIR --site DIR [--module NAME]...

- The game's script, wasm and data package (DIR/NAME.js, .wasm, .data, as the linker wrote them)
  are copied in under names that carry their contents' hash (spotfive.1a2b3c4d5e6f.wasm), so a
  host may let browsers keep them for a year: a new build has new names. So are the script and
  wasm of each --module, another program of the build that the page runs in a worker (the level
  maker); they are fetched when first needed, not kept with the shell.
- The page's files (platform/web/page, but for pre.js, which is in the script) are copied in;
  index.html and sw.js get the build's file names and version in place of their @NAME@ marks.
- Every file that compresses well gets a .gz and a .br copy beside it (gzip -9, brotli -q 11),
  for a server that answers with what the browser accepts (scripts/web-serve.py); pictures
  and Ogg files, compressed already, get none.
- What an earlier build left (old hashed files, copies of files no longer there) is removed.
The level pictures and the sounds are placed in SITE/assets by WebPackage.cmake.
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import sys

try:
    import brotli
except ImportError:
    sys.exit("WebSite.py: brotli is missing (Debian's python3-brotli; scripts/web.sh installs it)")

# Served compressed: text, code, data, fonts, WAVE sound. Not JPEG, PNG, Ogg (compressed already).
COMPRESSED = {".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".txt", ".css", ".svg",
              ".ttf", ".wav", ".ico", ".xml", ".md"}
# A copy is kept only when it saves at least this share of the file.
MIN_SAVING = 0.05
# The shell: what the page needs to start without a network (the service worker keeps it).
PAGE_SKIP = {"pre.js"}


def digest(path, size=12):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()[:size]


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    part = path + ".part"
    with open(part, "wb") as f:
        f.write(data)
    os.replace(part, path)


def copy_if_changed(src, dst):
    if os.path.exists(dst) and os.path.getsize(dst) == os.path.getsize(src):
        with open(src, "rb") as a, open(dst, "rb") as b:
            if a.read() == b.read():
                return
    part = dst + ".part"
    shutil.copyfile(src, part)
    os.replace(part, dst)


def fill(template, marks):
    for name, value in marks.items():
        template = template.replace("@" + name + "@", value)
    left = [w for w in template.split("@") if w.isupper() and w.replace("_", "").isalnum()]
    return template, left


def compress(site):
    """Writes NAME.gz and NAME.br beside each file that compresses well; returns the copies."""
    wanted = set()
    for root, _, files in os.walk(site):
        for name in files:
            path = os.path.join(root, name)
            ext = os.path.splitext(name)[1].lower()
            if ext in (".gz", ".br", ".part") or ext not in COMPRESSED:
                continue
            stamp = os.path.getmtime(path)
            for suffix, pack in ((".gz", lambda d: gzip.compress(d, 9, mtime=0)),
                                 (".br", lambda d: brotli.compress(d, quality=11))):
                copy = path + suffix
                if os.path.exists(copy) and os.path.getmtime(copy) >= stamp:
                    wanted.add(copy)
                    continue
                with open(path, "rb") as f:
                    data = f.read()
                packed = pack(data)
                if len(packed) <= len(data) * (1 - MIN_SAVING):
                    write_if_changed(copy, packed)
                    os.utime(copy, None)
                    wanted.add(copy)
                elif os.path.exists(copy):
                    os.remove(copy)
    return wanted


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--built", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--module", action="append", default=[])
    args = parser.parse_args()
    os.makedirs(args.site, exist_ok=True)

    # The linker's files under their hashed names.
    files = {}
    for ext in (".js", ".wasm", ".data"):
        src = os.path.join(args.built, args.name + ext)
        if not os.path.isfile(src):
            sys.exit(f"WebSite.py: {src} is missing: the game was not linked")
        hashed = f"{args.name}.{digest(src)}{ext}"
        copy_if_changed(src, os.path.join(args.site, hashed))
        files[args.name + ext] = hashed
    kept = set(files.values())
    shell_files = sorted(kept)
    for module in args.module:
        for ext in (".js", ".wasm"):
            src = os.path.join(args.built, module + ext)
            if not os.path.isfile(src):
                sys.exit(f"WebSite.py: {src} is missing: the module {module} was not linked")
            hashed = f"{module}.{digest(src)}{ext}"
            copy_if_changed(src, os.path.join(args.site, hashed))
            files[module + ext] = hashed
            kept.add(hashed)

    # The page's own files, and the shell the service worker keeps.
    shell = ["./"]
    page_files = []
    for root, _, names in os.walk(args.page):
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(root, name), args.page).replace(os.sep, "/")
            if rel in PAGE_SKIP:
                continue
            page_files.append(rel)
    page_files.sort()
    shell += [f for f in page_files if f != "sw.js"] + shell_files
    version = hashlib.sha256("\n".join(
        [files[k] for k in sorted(files)] +
        [digest(os.path.join(args.page, f)) for f in page_files]).encode()).hexdigest()[:12]
    marks = {
        "SPOT_FILE_JS": files[args.name + ".js"],
        "SPOT_FILE_WASM": files[args.name + ".wasm"],
        "SPOT_FILE_DATA": files[args.name + ".data"],
        "SPOT_FILES": json.dumps(files, sort_keys=True),
        "SPOT_VERSION": version,
        "SPOT_SHELL": json.dumps(shell),
        "SPOT_ASSETS_VERSION": assets_version(args.site),
    }
    for rel in page_files:
        src = os.path.join(args.page, rel)
        dst = os.path.join(args.site, rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        if rel in ("index.html", "sw.js"):
            with open(src, encoding="utf-8") as f:
                text, left = fill(f.read(), marks)
            if left:
                sys.exit(f"WebSite.py: {src} has marks this build does not fill: {left}")
            write_if_changed(dst, text.encode("utf-8"))
        else:
            copy_if_changed(src, dst)
        kept.add(rel)

    # What an earlier build left at the top of the site (the assets folder is WebPackage's).
    for name in os.listdir(args.site):
        path = os.path.join(args.site, name)
        if name == "assets":
            continue
        base = name[:-3] if name.endswith((".gz", ".br")) else name
        top = base.split("/")[0]
        if any(k == base or k.split("/")[0] == top for k in kept):
            continue
        if os.path.isdir(path):
            shutil.rmtree(path)
        else:
            os.remove(path)

    copies = compress(args.site)
    # Compressed copies whose file is gone.
    for root, _, names in os.walk(args.site):
        for name in names:
            path = os.path.join(root, name)
            if name.endswith((".gz", ".br")) and path not in copies:
                os.remove(path)
    print(f"site: {args.site} ({files[args.name + '.wasm']}, version {version})")


def assets_version(site):
    """A hash of the files the page fetches late (level pictures, sounds): the service worker
    keeps what it fetched of them as long as this stays the same."""
    listing = []
    folder = os.path.join(site, "assets")
    for root, _, names in os.walk(folder):
        for name in names:
            if name.endswith((".gz", ".br", ".part")):
                continue
            path = os.path.join(root, name)
            listing.append(os.path.relpath(path, folder) + " " + digest(path))
    return hashlib.sha256("\n".join(sorted(listing)).encode()).hexdigest()[:12]


if __name__ == "__main__":
    main()
