#!/usr/bin/env bash
# The web edition: installs what is missing (Debian packages as
# scripts/setup.sh does, the page's npm packages), builds it into build-web/
# and serves build-web/site/ on http://127.0.0.1:8080/.
#
#   scripts/web.sh [--port N] [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    --build-only) serve=0; shift ;;
    *) echo "usage: scripts/web.sh [--port N] [--build-only]" >&2; exit 2 ;;
  esac
done
case "$port" in ''|*[!0-9]*) echo "scripts/web.sh: the port must be a number" >&2; exit 2 ;; esac

scripts/setup.sh web </dev/null
# Exactly the locked versions; again only when the lock file changed.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi

# Debian's emcc finds its JavaScript optimizer's parser (acorn) there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if ! out=$(emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release 2>&1); then
  echo "$out" >&2
  exit 1
fi
cmake --build build-web

[ "$serve" -eq 1 ] || exit 0
exec node web/serve.mjs build-web/site "$port"
