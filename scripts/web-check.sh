#!/usr/bin/env bash
# Checks the browser build (scripts/web.sh makes it) in headless Chromium, served from
# 127.0.0.1: the bot completes level 1-1 and its result line becomes the page title, a
# picture of play is not blank, and a reload with the same browser profile finds the saved
# game. Pictures and console logs go to build/web-check/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="$root/build/web"
out="$root/build/web-check"
for f in index.html vestral-block.js vestral-block.wasm vestral-block.data vestral-block-music.js vestral-block-music.wasm; do
  [ -f "$site/$f" ] || { echo "web-check: $site/$f is missing; run scripts/web.sh first" >&2; exit 1; }
done
# The browser build's own floating-point number text, under node.
if [ -f "$root/build/web-obj/vb_web_charconv_check.js" ]; then
  node "$root/build/web-obj/vb_web_charconv_check.js"
fi
command -v chromium >/dev/null || { echo "web-check: chromium is missing; run scripts/setup-web.sh" >&2; exit 1; }

# A free port on the loopback address, then a plain static server there.
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >"$root/build/web-check-server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.1
done
node "$root/scripts/web-check.js" "http://127.0.0.1:$port" "$out"
