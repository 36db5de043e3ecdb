#!/usr/bin/env bash
# Plays the browser build in Debian's headless Chromium: serves build-web/ on 127.0.0.1 and runs
# tools/web/web-test.mjs against it (screenshots in build-web/shots/).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
web="$root/build-web"
tools="$root/tools/web"
[ -f "$web/vimmo.html" ] || { echo "vimmo web-test: $web/vimmo.html is missing: run ./vimmo web" >&2; exit 1; }
command -v chromium >/dev/null || { echo "vimmo web-test: chromium is missing (./vimmo web installs it)" >&2; exit 1; }

# puppeteer-core at the locked version; it drives /usr/bin/chromium and downloads no browser.
if [ ! -f "$tools/node_modules/puppeteer-core/package.json" ] ||
   [ "$tools/package-lock.json" -nt "$tools/node_modules/.package-lock.json" ]; then
  (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error)
fi

# Scripts the page fetches through its query string sit beside it.
mkdir -p "$web/web-test" "$web/shots"
cp "$tools"/fixtures/*.json "$web/web-test/"

log="$(mktemp)"
python3 "$tools/serve.py" "$web" 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
url=""
for _ in $(seq 1 100); do
  url="$(sed -n 's/^serving \(http[^ ]*\)$/\1/p' "$log")"
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "vimmo web-test: the server did not start" >&2; cat "$log" >&2; exit 1; }

node "$tools/web-test.mjs" "$url" "$web/shots"
