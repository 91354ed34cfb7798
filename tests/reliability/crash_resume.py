#!/usr/bin/env python3
"""Crash-resume harness: the sample game's package boots with qxplayer against a content
server holding a large update (the sample's version 2 plus hundreds of generated
bundles). Each start is killed with SIGKILL at a random (seeded) instant and started
again on the same data folder, over and over, until the update completes. Then the
patch folder must be byte-identical to what one clean update produces (the MD5 table
entry for entry), no bundle may ever be recorded with an MD5 it does not have, every
start that ends by itself must enter the game, and no start may get stuck.

    crash_resume.py --bin BUILD/bin [--lib BUILD/lib] [--kills 200] [--bundles 400] [--seed 1]
"""
import argparse
import hashlib
import json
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
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(REPO, "samples")
GAME_ENTERED = "qxplayer: the game manager is created; the game runs"
GAME_QUIT = "qxplayer: the game started and asked to quit"


class Failure(Exception):
    pass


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


def describe_difference(final, reference):
    missing = sorted(set(reference) - set(final))
    extra = sorted(set(final) - set(reference))
    differ = sorted(n for n in set(final) & set(reference) if final[n] != reference[n])
    return f"missing {missing[:5]}, extra {extra[:5]}, different {differ[:5]}"


def check_table_honest(data_dir):
    """Every recorded bundle is in the patch folder with the recorded MD5."""
    patch = os.path.join(data_dir, PATCH_FOLDER)
    table_path = os.path.join(patch, "AssetBundleMD5")
    if not os.path.exists(table_path):
        return []
    problems = []
    for name, recorded in read_md5_table(table_path).items():
        bundle = os.path.join(patch, "AssetBundles", name)
        if not os.path.exists(bundle):
            problems.append(f"{name} recorded as {recorded}, no such file")
        elif md5_of(bundle) != recorded:
            problems.append(f"{name} recorded as {recorded}, has {md5_of(bundle)}")
    return problems


def recorded_count(data_dir):
    table = os.path.join(data_dir, PATCH_FOLDER, "AssetBundleMD5")
    return len(read_md5_table(table)) if os.path.exists(table) else 0


def run(cmd):
    return subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def generated_payload(rng, size):
    """Bundle contents of the given size; some compress well, some not at all."""
    if rng.random() < 0.5:
        return rng.randbytes(size)
    words = [rng.randbytes(rng.randrange(4, 24)).hex() for _ in range(64)]
    text = " ".join(rng.choice(words) for _ in range(size // 16 + 1))
    return text.encode()[:size]


def make_content(work, version, lib, extra_bundles, rng):
    """The sample game's content of one version, its code module and `extra_bundles`
    generated bundles of varied sizes."""
    folder = os.path.join(work, f"content-v{version}")
    shutil.copytree(os.path.join(SAMPLES, "content", f"v{version}"), folder)
    code = os.path.join(folder, "Assets", "GameResources", "HotfixDll", "GameCode.bytes")
    os.makedirs(os.path.dirname(code))
    module = os.path.join(lib, f"GameCode_v{version}.so")
    # Shipped as a release ships it: without debug information, which would make the
    # code bundle dwarf the rest of the update.
    if shutil.which("strip"):
        run(["strip", "--strip-debug", "-o", code, module])
    else:
        shutil.copyfile(module, code)
    layout_path = os.path.join(folder, "bundles.json")
    with open(layout_path) as f:
        layout = json.load(f)
    for i in range(extra_bundles):
        size = rng.choice([1, 4, 16, 48, 128]) * 1024 + rng.randrange(1024)
        asset = f"Assets/GameResources/Generated/g{i:04d}.bytes"
        path = os.path.join(folder, asset)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(generated_payload(rng, size))
        layout["bundles"].append({"name": f"generated/g{i:04d}.bundle", "assets": [asset]})
    with open(layout_path, "w") as f:
        json.dump(layout, f, indent=1)
    return folder


def build_fixture(work, args, rng):
    """Builds the installed package (version 1) and the server folder (version 2)."""
    key = os.path.join(work, "manifest.key")
    run([os.path.join(args.bin, "qxbundle"), "keygen", key])
    outputs = {}
    for version, extra in ((1, 0), (2, args.bundles)):
        content = make_content(work, version, args.lib, extra, rng)
        outputs[version] = os.path.join(work, f"out-v{version}")
        run([os.path.join(args.bin, "qxbundle"), "build", content, outputs[version], "--key", key,
             "--database", "release", "--hash-names", "--patch-version", str(version), "--serial", str(version)])
        # The publication is checked before it goes out, as an operator would.
        run([os.path.join(args.bin, "qxbundle"), "verify", outputs[version], "--pubkey", key + ".pub"])
    package = os.path.join(work, "package")
    shutil.copytree(os.path.join(SAMPLES, "package"), package)
    shutil.copytree(os.path.join(outputs[1], "package", "StreamingAssets"), os.path.join(package, "StreamingAssets"))
    site = os.path.join(work, "server")
    shutil.copytree(os.path.join(outputs[2], "server"), site)
    manifest = os.path.join(site, PROJECT, "release", "Android", "MasterManifest")
    bundles = len(run([os.path.join(args.bin, "qxbundle"), "manifest", manifest]).stdout.splitlines())
    with open(key + ".pub") as f:
        public_key = f.read().strip()
    return package, site, public_key, bundles


def start_server(args, site):
    server = subprocess.Popen([os.path.join(args.bin, "qxserve"), site, "--host", "127.0.0.1", "--port", "0", "--quiet",
                               "--rate", str(args.rate), "--delay-ms", str(args.delay_ms)],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    line = server.stdout.readline()
    m = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
    if not m:
        server.kill()
        server.wait()
        raise Failure("qxserve did not start: " + line)
    return server, f"http://127.0.0.1:{m.group(1)}"


def publish_update(site, package, base, public_key):
    """The patch list and documents on the server, and the package's content server setting."""
    pl = os.path.join(site, PROJECT, "pl")
    os.makedirs(pl, exist_ok=True)
    with open(os.path.join(SAMPLES, "server", "patch.plist")) as f:
        plist = f.read().replace("@URL@", base)
    with open(os.path.join(pl, "patch.plist"), "w") as f:
        f.write(plist)
    # The repair list is served under the name the patch settings give it.
    for source, served in (("WhiteList.json", "WhiteList.json"), ("repair-list.json", "SpecialRepair.json")):
        shutil.copyfile(os.path.join(SAMPLES, "server", source), os.path.join(pl, served))
    setting = os.path.join(package, "Resources", "BinaryDatas", "Setting", "PatchSetting.json")
    os.makedirs(os.path.dirname(setting), exist_ok=True)
    with open(setting, "w") as f:
        json.dump({"type": "PatchSetting", "fields": {"ResCDNBaseURL": base, "MinGameCDNBaseURL": base,
                                                      "ManifestPublicKey": public_key}}, f)


class PlayerRuns:
    """Starts qxplayer on a data folder, one fresh process per start."""

    def __init__(self, args, package, work):
        self.args = args
        self.package = package
        self.log = os.path.join(work, "qxplayer.out")
        self.count = 0
        self.answered = {}  # question -> times answered ok, over every start
        # Leaks are the unit tests' concern; under a sanitizer build a leak report at exit
        # would turn a start that entered the game into a failed one.
        self.env = dict(os.environ)
        self.env["ASAN_OPTIONS"] = (self.env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")

    def start(self, data_dir):
        self.count += 1
        out = open(self.log, "w")
        try:
            return subprocess.Popen([os.path.join(self.args.bin, "qxplayer"), "--package", self.package, "--data", data_dir,
                                     "--device", os.path.join(SAMPLES, "devices", "phone-wifi.json"), "--answer", "ok",
                                     "--log", "--timeout", str(self.args.run_limit)],
                                    stdout=out, stderr=subprocess.STDOUT, env=self.env)
        finally:
            out.close()

    def output(self):
        with open(self.log, errors="replace") as f:
            return f.read()

    def fetches(self):
        """Bundle downloads the last start began."""
        return self.output().count("Start Download Assetbundle ")

    def tally_questions(self):
        """Counts the questions of the last start that --answer ok answered."""
        question = None
        for line in self.output().splitlines():
            if line.startswith("  +-- ") and not line.startswith("  +-- ["):
                question = line[len("  +-- "):].strip()
            elif line.startswith("qxplayer: answering") and question:
                self.answered[question] = self.answered.get(question, 0) + 1
                question = None

    def finish(self, process, what):
        """Waits for a start to end by itself; it must enter the game and exit 0."""
        try:
            process.wait(timeout=self.args.run_limit + 30)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            raise Failure(f"{what} got stuck: still running after {self.args.run_limit + 30} s\n{self.tail()}")
        self.check_entered(process.returncode, what)

    def check_entered(self, code, what):
        out = self.output()
        if code == 3 and "timed out" in out:
            raise Failure(f"{what} got stuck (no game after {self.args.run_limit} s)\n{self.tail()}")
        if code != 0 or GAME_ENTERED not in out or GAME_QUIT not in out:
            raise Failure(f"{what} ended with code {code} without entering the game\n{self.tail()}")

    def tail(self, lines=30):
        return "\n".join(self.output().splitlines()[-lines:])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True, help="folder with qxbundle, qxserve and qxplayer")
    ap.add_argument("--lib", help="folder with GameCode_v1.so and GameCode_v2.so (default: BIN/../lib)")
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--bundles", type=int, default=400, help="generated bundles added to the update")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--rate", type=int, default=128, help="KiB a second per response from the server")
    ap.add_argument("--delay-ms", type=int, default=5, help="server delay before each answer")
    ap.add_argument("--run-limit", type=int, default=120, help="seconds after which a start counts as stuck")
    ap.add_argument("--keep", action="store_true", help="keep the work folder")
    args = ap.parse_args()
    args.lib = args.lib or os.path.join(args.bin, os.pardir, "lib")
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="qx-crash-")
    server = None
    t_begin = time.monotonic()
    try:
        package, site, public_key, bundles = build_fixture(work, args, random.Random(args.seed + 1))
        server, base = start_server(args, site)
        publish_update(site, package, base, public_key)
        players = PlayerRuns(args, package, work)

        # The clean update everything is compared with.
        clean = os.path.join(work, "clean")
        t0 = time.monotonic()
        players.finish(players.start(clean), "the clean update")
        players.tally_questions()
        clean_seconds = time.monotonic() - t0
        clean_fetches = players.fetches()
        reference = snapshot(os.path.join(clean, PATCH_FOLDER))
        if check_table_honest(clean):
            raise Failure("the clean update's table lies: " + "; ".join(check_table_honest(clean)[:5]))

        # The same update, killed again and again on one data folder; a start that gets
        # to the game before its kill ends that device's update, and the next one begins
        # on a new device.
        data_dir = os.path.join(work, "device")
        survived, completed, recorded = 0, 0, 0
        # Bundle downloads begun on this device, and those begun beyond a clean update's.
        device_fetches, repeated = 0, 0
        while survived < args.kills:
            if players.count >= args.kills * 4:
                raise Failure(f"only {survived} of {args.kills} kills landed in {players.count} starts")
            p = players.start(data_dir)
            try:
                p.wait(timeout=rng.uniform(0.0, clean_seconds))
            except subprocess.TimeoutExpired:
                p.send_signal(signal.SIGKILL)
                p.wait()
                survived += 1
            else:
                players.check_entered(p.returncode, f"start {players.count}")
            players.tally_questions()
            device_fetches += players.fetches()
            problems = check_table_honest(data_dir)
            if problems:
                raise Failure(f"after start {players.count} the table lies: " + "; ".join(problems[:5]))
            # What landed before a kill stays recorded: the update moves forward however
            # often it is interrupted.
            now_recorded = recorded_count(data_dir)
            if now_recorded < recorded:
                raise Failure(f"start {players.count} lost progress: {recorded} bundles were recorded, now {now_recorded}")
            recorded = now_recorded
            if p.returncode == 0:
                final = snapshot(os.path.join(data_dir, PATCH_FOLDER))
                if final != reference:
                    raise Failure(f"start {players.count} completed with a different patch folder: "
                                  + describe_difference(final, reference))
                completed += 1
                repeated += device_fetches - clean_fetches
                recorded, device_fetches = 0, 0
                shutil.rmtree(data_dir)

        # The last start must complete by itself and give the clean result.
        players.finish(players.start(data_dir), "the final start")
        final = snapshot(os.path.join(data_dir, PATCH_FOLDER))
        if final != reference:
            raise Failure("the final patch folder differs: " + describe_difference(final, reference))
        problems = check_table_honest(data_dir)
        if problems:
            raise Failure("the final table lies: " + "; ".join(problems[:5]))
        completed += 1
        players.tally_questions()
        repeated += device_fetches + players.fetches() - clean_fetches
        questions = ", ".join(f"\"{q}\" {n}x" for q, n in sorted(players.answered.items())) or "none"
        print(f"crash-resume: {survived} kills survived over {players.count} qxplayer starts of a {bundles}-bundle update "
              f"({completed} updates completed, clean update {clean_seconds:.2f} s, total {time.monotonic() - t_begin:.0f} s); "
              f"patch folder identical to a clean update; {repeated} bundle downloads begun again after kills "
              f"({repeated / max(survived, 1):.1f} a kill); questions answered ok: {questions}")
        return 0
    except Failure as failure:
        print(f"crash-resume: {failure}")
        return 1
    finally:
        if server:
            server.send_signal(signal.SIGTERM)
            try:
                server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
        if args.keep:
            print("work folder: " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
