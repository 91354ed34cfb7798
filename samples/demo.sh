#!/usr/bin/env bash
# The sample game's demo: packs version 1 into an installed package and version 2
# onto a content server on 127.0.0.1, then starts the package twice with qxplayer.
#   samples/demo.sh BUILD_DIR [WORK_DIR]
# WORK_DIR (default: a fresh temporary folder, removed afterwards) keeps the package,
# the server folder, the persistent data and the output of both runs. QX_DEMO_BIN (the
# tools, default BUILD_DIR/bin) and QX_DEMO_CODE (GameCode_v1.so and GameCode_v2.so,
# default BUILD_DIR/lib) run it on an installed copy and a code module built apart.
# QX_DEMO_SCREENSHOTS (a folder) keeps pictures of each start: FOLDER/first, FOLDER/second
# (qxplayer --screenshot; QX_DEMO_SCREENSHOT_SIZE, e.g. 540x1200, sets their size).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:?usage: samples/demo.sh BUILD_DIR [WORK_DIR]}" && pwd)
BIN=${QX_DEMO_BIN:-$BUILD/bin}
LIB=${QX_DEMO_CODE:-$BUILD/lib}
if [ -n "${2:-}" ]; then
  WORK=$2; KEEP=1
  rm -rf "$WORK"; mkdir -p "$WORK"
else
  WORK=$(mktemp -d); KEEP=0
fi
WORK=$(cd "$WORK" && pwd)
SERVER_PID=
cleanup() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
  if [ "$KEEP" = 0 ]; then rm -rf "$WORK"; fi
}
trap cleanup EXIT
say() { printf '\n== %s\n' "$*"; }

say "content: version 1 goes into the package, version 2 onto the server"
for v in 1 2; do
  mkdir -p "$WORK/content-v$v"
  cp -r samples/content/v$v/. "$WORK/content-v$v/"
  # The game's code module travels as a text asset inside a bundle.
  mkdir -p "$WORK/content-v$v/Assets/GameResources/HotfixDll"
  cp "$LIB/GameCode_v$v.so" "$WORK/content-v$v/Assets/GameResources/HotfixDll/GameCode.bytes"
done
"$BIN/qxbundle" keygen "$WORK/manifest.key" > /dev/null
for v in 1 2; do
  # The release statement names patch version v and a serial that grows with every
  # publication of the folder; verify checks it before it would go to the server.
  "$BIN/qxbundle" build "$WORK/content-v$v" "$WORK/out-v$v" --key "$WORK/manifest.key" --database release --hash-names \
    --patch-version "$v" --serial "$v" > "$WORK/qxbundle-v$v.log"
  "$BIN/qxbundle" verify "$WORK/out-v$v/server" --pubkey "$WORK/manifest.key.pub" > "$WORK/verify-v$v.log"
  sed -n 's/^  \(patch version .*\)/  v'"$v"' release statement: \1/p' "$WORK/verify-v$v.log"
  echo "  v$v: $(grep -c . <("$BIN/qxbundle" manifest "$WORK/out-v$v/server/Ravenhold/release/Android/MasterManifest")) bundles"
done
# Unchanged content builds to unchanged bundles: only what differs is downloaded.
"$BIN/qxbundle" diff "$WORK/out-v1" "$WORK/out-v2" > "$WORK/diff.txt"
echo "  v1 -> v2: $(sed -n 's/^a device on the old build downloads //p' "$WORK/diff.txt")"

say "package: the installed application with content version 1"
cp -r samples/package "$WORK/package"
cp -r "$WORK/out-v1/package/StreamingAssets" "$WORK/package/StreamingAssets"

say "server: qxserve on 127.0.0.1 with content version 2"
mkdir -p "$WORK/server"
cp -r "$WORK/out-v2/server/." "$WORK/server/"
"$BIN/qxserve" "$WORK/server" --host 127.0.0.1 --port 0 > "$WORK/server.log" 2>&1 &
SERVER_PID=$!
for _ in $(seq 100); do
  grep -q "serving" "$WORK/server.log" 2>/dev/null && break
  sleep 0.05
done
URL=$(sed -n 's/.* on \(http:\/\/127\.0\.0\.1:[0-9]*\)\/.*/\1/p' "$WORK/server.log" | head -1)
[ -n "$URL" ] || { echo "qxserve did not start:"; cat "$WORK/server.log"; exit 1; }
echo "  $URL"
mkdir -p "$WORK/server/Ravenhold/pl"
sed "s|@URL@|$URL|g" samples/server/patch.plist > "$WORK/server/Ravenhold/pl/patch.plist"
cp samples/server/WhiteList.json "$WORK/server/Ravenhold/pl/"
# The repair list is served under the name the patch settings give it.
cp samples/server/repair-list.json "$WORK/server/Ravenhold/pl/SpecialRepair.json"
mkdir -p "$WORK/package/Resources/BinaryDatas/Setting"
cat > "$WORK/package/Resources/BinaryDatas/Setting/PatchSetting.json" <<JSON
{"type": "PatchSetting", "fields": {"ResCDNBaseURL": "$URL", "MinGameCDNBaseURL": "$URL",
 "ManifestPublicKey": "$(cat "$WORK/manifest.key.pub")"}}
JSON

run_player() {
  local name=$1
  local mark
  mark=$(wc -l < "$WORK/server.log")
  local pictures=()
  if [ -n "${QX_DEMO_SCREENSHOTS:-}" ]; then
    pictures=(--screenshot "$QX_DEMO_SCREENSHOTS/$name")
    [ -n "${QX_DEMO_SCREENSHOT_SIZE:-}" ] && pictures+=(--size "$QX_DEMO_SCREENSHOT_SIZE")
  fi
  set +e
  "$BIN/qxplayer" --package "$WORK/package" --data "$WORK/data" --device samples/devices/phone-wifi.json \
    --answer ok --log --timeout 120 "${pictures[@]}" | tee "$WORK/$name.out"
  local rc=${PIPESTATUS[0]}
  set -e
  tail -n +"$((mark + 1))" "$WORK/server.log" > "$WORK/$name.requests"
  echo "  qxplayer exit code: $rc"
  return "$rc"
}

say "first start: user agreement accepted, repair run of the new package, update to patch 2"
run_player first
echo "  bundles downloaded: $(grep -c ' GET .*/AssetBundles/.* 200' "$WORK/first.requests" || true) (the others of v2 equal v1's and stay in the package)"
echo "  patch folder version: $(tail -c +2 "$WORK/data/DynamicContent/PatchVersion")"

say "second start: up to date, nothing downloaded"
run_player second
echo "  bundles downloaded: $(grep -c ' GET .*/AssetBundles/.* 200' "$WORK/second.requests" || true)"

say "what it showed"
echo "  first start : $(grep -o '\[game\] [^]]*' "$WORK/first.out" | head -3 | tr '\n' ';')"
echo "  second start: $(grep -o '\[game\] [^]]*' "$WORK/second.out" | head -3 | tr '\n' ';')"
if [ -n "${QX_DEMO_SCREENSHOTS:-}" ]; then
  for name in first second; do
    echo "  pictures of the $name start: $QX_DEMO_SCREENSHOTS/$name ($(find "$QX_DEMO_SCREENSHOTS/$name" -name '*.png' 2>/dev/null | wc -l) PNG files)"
  done
fi
