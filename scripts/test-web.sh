#!/usr/bin/env bash
# The web build's checks, after the release build (scripts/test.sh runs this last but
# one): build-web/site/ built from nothing but libjpeg-turbo; demo-render built for node,
# with and without SIMD128, drawing the same bytes as the release build over the table
# of clock values and depths; and the page in headless chromium (tests/web), driven by
# playwright-core at the version package-lock.json pins.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh web-test

# libjpeg-turbo, built for wasm32 from its source package, is kept from an earlier run.
if [ -d build-web ]; then
  find build-web -mindepth 1 -maxdepth 1 ! -name libjpeg-turbo -exec rm -rf {} +
fi
bash scripts/build-web.sh

for module in simd scalar; do
  echo "demo-render for node, $module module:"
  scripts/compare-frames.sh build/bin/demo-render -- node "build-web/$module/bin/demo-render.js"
done

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
SITE=build-web/site DEMO_RENDER=build/bin/demo-render node --test tests/web/page.test.mjs
