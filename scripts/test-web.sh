#!/usr/bin/env bash
# The web build's checks, after the release build (scripts/test.sh runs this last but
# one): the site built from nothing but libjpeg-turbo, in a tree of its own
# (build-test-web, so that build-web/site, which users serve, is left as it is); demo-render built for node,
# with and without SIMD128, drawing the same bytes as the release build over the table
# of clock values and depths; and the page in headless chromium (tests/web), driven by
# playwright-core at the version package-lock.json pins.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh web-test
# The native frames to match: the release build's demo-render (scripts/test.sh names its
# own tree's).
reference=${DEMO_RENDER_REFERENCE:-build/bin/demo-render}

# libjpeg-turbo, built for wasm32 from its source package, is kept from an earlier run.
export DEMO_WEB_BUILD=build-test-web
if [ -d "$DEMO_WEB_BUILD" ]; then
  find "$DEMO_WEB_BUILD" -mindepth 1 -maxdepth 1 ! -name libjpeg-turbo -exec rm -rf {} +
fi
bash scripts/build-web.sh

for module in simd scalar; do
  echo "demo-render for node, $module module:"
  scripts/compare-frames.sh "$reference" -- node "$DEMO_WEB_BUILD/$module/bin/demo-render.js"
done

# Its progress line is for a terminal: a log of a long sequence gets none of it.
frames=$(mktemp -d)
node "$DEMO_WEB_BUILD/simd/bin/demo-render.js" --ticks 0 --count 60 --step 40 \
  --out "$frames/f.raw" 2>"$frames/stderr.txt"
if [ -s "$frames/stderr.txt" ]; then
  echo "demo-render for node wrote to a stderr that is no terminal: $(head -c 200 "$frames/stderr.txt")" >&2
  rm -rf "$frames"
  exit 1
fi
rm -rf "$frames"
echo "demo-render for node: no progress line in a log"

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
SITE="$DEMO_WEB_BUILD/site" DEMO_RENDER="$reference" node --test tests/web/page.test.mjs
