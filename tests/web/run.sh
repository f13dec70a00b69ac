#!/usr/bin/env bash
# Plays the built page (build-web/page unless a folder is given) in the system's Chromium:
# installs the tests' node modules from the lock file, then runs every browser test and ends
# with a line "N passed, N failed". EG_WEB_ONLY=TEXT runs only the tests whose name has TEXT.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
page="$(cd "${1:-$here/../../build-web/page}" && pwd)"
if [ ! -f "$here/node_modules/playwright-core/package.json" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/run.mjs" "$page"
