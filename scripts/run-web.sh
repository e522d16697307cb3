#!/usr/bin/env bash
# Installs what is needed, builds the game for the browser (preset "web", in build/web) and serves the
# page on loopback: open the address it prints. Options:
#   --port N          the port (default 8080)
#   --settings FILE   settings served beside the page (they override the build's, as --settings does
#                     on the desktop; for example {"analytics": {"collectorHost": "events.example.com"}})
#   --build-only      build, do not serve
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
settings=""
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --settings) settings="$2"; shift 2 ;;
    --build-only) serve=0; shift ;;
    *) echo "run-web: unknown option $1 (use --port N, --settings FILE, --build-only)" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh
# Debian's emscripten needs Debian's JavaScript modules (acorn) on node's path.
export NODE_PATH=/usr/share/nodejs
cmake --preset web
cmake --build --preset web -j "${BRACKENLY_JOBS:-$(nproc)}"

site=build/web/site
rm -f "$site/brackenly-settings.json"
if [ -n "$settings" ]; then
  cp "$settings" "$site/brackenly-settings.json"
fi
[ "$serve" = 1 ] || exit 0
echo "run-web: the game is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 tests/web/serve_site.py --dir "$site" --port "$port"
