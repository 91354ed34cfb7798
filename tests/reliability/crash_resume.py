#!/usr/bin/env python3
"""Crash-resume harness: a large update is interrupted by SIGKILL at random (seeded)
instants and restarted until it completes. At the end the patch folder must be
byte-identical to what one clean update produces (the MD5 table entry
for entry), no bundle may ever be recorded with
an MD5 it does not have, and no run may get stuck.

    crash_resume.py --bin BUILD/bin [--kills 200] [--bundles 400] [--seed 1]
"""
import argparse
import hashlib
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PROJECT = "Ravenhold"
PATCH_FOLDER = "DynamicContent"


def read_7bit(data, pos):
    value, shift = 0, 0
    while True:
        if pos >= len(data):
            raise ValueError("truncated length")
        b = data[pos]
        pos += 1
        value |= (b & 0x7F) << shift
        shift += 7
        if not b & 0x80:
            return value, pos


def read_md5_table(path):
    """The patch folder's bundle MD5 table: name -> recorded MD5."""
    with open(path, "rb") as f:
        data = f.read()
    count = int.from_bytes(data[0:4], "little", signed=True)
    pos, table = 4, {}
    for _ in range(count):
        n, pos = read_7bit(data, pos)
        key = data[pos:pos + n].decode("utf-8")
        pos += n
        n, pos = read_7bit(data, pos)
        table[key] = data[pos:pos + n].decode("utf-8")
        pos += n
    return table


def md5_of(path):
    h = hashlib.md5()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def snapshot(folder):
    """Every file of the patch folder by its bytes. The MD5 table is taken as its
    entries: it lists pairs in the order they were recorded, which follows the order
    in which downloads happened to finish, so even two clean updates differ there."""
    out = {}
    for root, _, files in os.walk(folder):
        for name in files:
            full = os.path.join(root, name)
            rel = os.path.relpath(full, folder)
            if rel == "AssetBundleMD5":
                out[rel] = sorted(read_md5_table(full).items())
                continue
            with open(full, "rb") as f:
                out[rel] = hashlib.sha256(f.read()).hexdigest()
    return out


def check_table_honest(data_dir):
    """Every recorded bundle that lies in the patch folder has the recorded MD5."""
    patch = os.path.join(data_dir, PATCH_FOLDER)
    table_path = os.path.join(patch, "AssetBundleMD5")
    if not os.path.exists(table_path):
        return []
    problems = []
    for name, recorded in read_md5_table(table_path).items():
        bundle = os.path.join(patch, "AssetBundles", name)
        if os.path.exists(bundle) and md5_of(bundle) != recorded:
            problems.append(f"{name} recorded as {recorded}, has {md5_of(bundle)}")
    return problems


def make_content(folder, bundles, rng, tag):
    assets = os.path.join(folder, "Assets", "GameResources")
    layout = []
    for i in range(bundles):
        size = rng.choice([4, 16, 64, 256]) * 1024 + rng.randrange(1024)
        path = os.path.join(assets, "Data", f"d{i}.bytes")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(tag.encode() + rng.randbytes(size))
        layout.append({"name": f"b{i}.bundle", "assets": [f"Assets/GameResources/Data/d{i}.bytes"]})
    os.makedirs(os.path.join(assets, "Lua"), exist_ok=True)
    with open(os.path.join(assets, "Lua", "main.lua"), "w") as f:
        f.write(f"return '{tag}'\n")
    layout.append({"name": "script_lua.bundle", "assets": ["Assets/GameResources/Lua/**"]})
    import json
    with open(os.path.join(folder, "bundles.json"), "w") as f:
        json.dump({"compress": False, "bundles": layout}, f)


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kw)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True, help="folder with qxbundle, qxserve and qxpatchdriver")
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--bundles", type=int, default=400)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--keep", action="store_true", help="keep the work folder")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    qxbundle = os.path.join(args.bin, "qxbundle")
    qxserve = os.path.join(args.bin, "qxserve")
    driver = os.path.join(args.bin, "qxpatchdriver")
    work = tempfile.mkdtemp(prefix="qx-crash-")
    server = None
    try:
        key = os.path.join(work, "content.key")
        run([qxbundle, "keygen", key])
        public_key = open(key + ".pub").read().strip()
        # The installed package: a small first version. The server: the large update.
        make_content(os.path.join(work, "content-v1"), 4, random.Random(args.seed + 1), "v1")
        make_content(os.path.join(work, "content-v2"), args.bundles, rng, "v2")
        for v in ("v1", "v2"):
            run([qxbundle, "build", os.path.join(work, "content-" + v), os.path.join(work, "out-" + v),
                 "--seed", "7", "--key", key, "--hash-names"])
        package = os.path.join(work, "package")
        shutil.copytree(os.path.join(work, "out-v1", "package"), package)
        site = os.path.join(work, "out-v2", "server")
        server = subprocess.Popen([qxserve, site, "--host", "127.0.0.1", "--port", "0", "--quiet"],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        line = server.stdout.readline()
        m = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not m:
            print("crash-resume: qxserve did not start: " + line)
            return 1
        base = f"http://127.0.0.1:{m.group(1)}"
        os.makedirs(os.path.join(site, PROJECT, "pl"), exist_ok=True)
        with open(os.path.join(site, PROJECT, "pl", "patch.plist"), "w") as f:
            f.write("<data><channel channel_name=\"Official\"><patch_version>2</patch_version>"
                    "<force_repair_patch_version>0</force_repair_patch_version>"
                    "<white_list_patch_version>2</white_list_patch_version><check_patch_version>2</check_patch_version>"
                    "<app_version>1.0.0</app_version>"
                    f"<patch_url_list><url>{base}/{PROJECT}</url></patch_url_list>"
                    "<download_url>http://store/app</download_url><check_app_version>0.0.0</check_app_version>"
                    f"<check_patch_url_list><url>{base}/{PROJECT}</url></check_patch_url_list></channel></data>")

        # Leaks are the unit tests' concern; under a sanitizer build a leak report at exit
        # must not pass for a run that did not complete.
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")

        def start(data_dir):
            return subprocess.Popen([driver, "--package", package, "--data", data_dir, "--base", base,
                                     "--key", public_key, "--seconds", "120"],
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)

        # The clean update everything is compared with.
        clean = os.path.join(work, "clean")
        t0 = time.monotonic()
        p = start(clean)
        out, _ = p.communicate(timeout=300)
        clean_seconds = time.monotonic() - t0
        if p.returncode != 0:
            print("crash-resume: the clean update failed:\n" + out)
            return 1
        reference = snapshot(os.path.join(clean, PATCH_FOLDER))

        # The same update, killed again and again.
        data_dir = os.path.join(work, "killed")
        survived, k = 0, 0
        while survived < args.kills:
            if k >= args.kills * 4:
                print(f"crash-resume: only {survived} of {args.kills} kills landed in {k} runs")
                return 1
            k += 1
            p = start(data_dir)
            time.sleep(rng.uniform(0.0, clean_seconds))
            if p.poll() is None:
                p.send_signal(signal.SIGKILL)
                survived += 1
            out, _ = p.communicate(timeout=60)
            if "stuck" in out:
                print(f"crash-resume: run {k} got stuck:\n{out}")
                return 1
            problems = check_table_honest(data_dir)
            if problems:
                print(f"crash-resume: after kill {k} the table lies: " + "; ".join(problems[:5]))
                return 1
            if p.returncode == 0:
                # Finished before the kill: start the update over on a fresh device.
                final = snapshot(os.path.join(data_dir, PATCH_FOLDER))
                if final != reference:
                    print(f"crash-resume: run {k} completed with a different patch folder")
                    return 1
                shutil.rmtree(data_dir)
        # The last run must complete by itself and give the clean result.
        p = start(data_dir)
        out, _ = p.communicate(timeout=300)
        if p.returncode != 0:
            print("crash-resume: the final run did not complete:\n" + out)
            return 1
        final = snapshot(os.path.join(data_dir, PATCH_FOLDER))
        if final != reference:
            missing = sorted(set(reference) - set(final))
            extra = sorted(set(final) - set(reference))
            differ = sorted(n for n in set(final) & set(reference) if final[n] != reference[n])
            print(f"crash-resume: patch folder differs: missing {missing[:5]}, extra {extra[:5]}, different {differ[:5]}")
            return 1
        problems = check_table_honest(data_dir)
        if problems:
            print("crash-resume: the final table lies: " + "; ".join(problems[:5]))
            return 1
        print(f"crash-resume: {survived} kills survived over {k} runs of a {args.bundles}-bundle update "
              f"(clean update {clean_seconds:.2f} s); patch folder identical to a clean update")
        return 0
    finally:
        if server:
            server.send_signal(signal.SIGTERM)
            try:
                server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                server.kill()
        if args.keep:
            print("work folder: " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
