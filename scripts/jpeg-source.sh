#!/usr/bin/env bash
# Debian's source package of libjpeg-turbo at the version that the Linux build links, for
# the builds of the library for other targets (scripts/build-windows.sh, build-web.sh):
#   jpeg-source.sh version    prints that version
#   jpeg-source.sh fetch DIR  unpacks its source into DIR and prints the source tree
#   jpeg-source.sh deb-src    makes apt's deb-src entries, where it has none, and nothing
#                             else (build-windows.sh fetches zlib and libpng through them)
set -euo pipefail

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# The version that the Linux build links, else the one apt would install.
jpeg_version() {
  local installed
  installed=$(dpkg-query -W -f='${Version}\n' libjpeg62-turbo-dev 2>/dev/null | head -n 1)
  if [ -n "$installed" ]; then
    echo "$installed"
  else
    apt-cache policy libjpeg62-turbo-dev | awk '/Candidate:/ { print $2 }'
  fi
}

# apt-get source needs deb-src entries. Ours mirror the system's own binary entries, so
# that the sources come from the same archive as the packages.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/softrender-deb-src.sources
  if apt-get source --print-uris libjpeg-turbo >/dev/null 2>&1; then return; fi
  local entries
  entries=$(
    {
      cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true
      echo
    } | awk '
      BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*(^| )deb( |\n|$)/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); print
      }'
    if [ -f /etc/apt/sources.list ]; then
      awk '$1 == "deb" { $1 = "deb-src"; print }' /etc/apt/sources.list
    fi
  )
  if [ -z "$entries" ]; then
    echo "jpeg-source: apt has no Debian archive configured to fetch sources from" >&2
    exit 1
  fi
  # Classic one-line entries and deb822 stanzas cannot share a file.
  if printf '%s\n' "$entries" | grep -q '^deb-src '; then list=${list%.sources}.list; fi
  printf '%s\n' "$entries" | $sudo tee "$list" >/dev/null
  # A third-party archive without sources fails the update; what counts is that
  # Debian's sources of libjpeg-turbo can now be had.
  $sudo apt-get update -qq || true
  if ! apt-get source --print-uris libjpeg-turbo >/dev/null 2>&1; then
    echo "jpeg-source: apt finds no source package of libjpeg-turbo (see $list)" >&2
    exit 1
  fi
}

fetch() {
  local dir=$1 version source_dir
  version=$(jpeg_version)
  ensure_deb_src
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq "libjpeg-turbo=$version" >&2)
  source_dir=$(find "$dir" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
  if [ -z "$source_dir" ]; then
    echo "jpeg-source: apt-get source gave no libjpeg-turbo tree" >&2
    exit 1
  fi
  echo "$source_dir"
}

case "${1:-}" in
  version) jpeg_version ;;
  fetch) fetch "$2" ;;
  deb-src) ensure_deb_src ;;
  *) echo "usage: scripts/jpeg-source.sh version | fetch DIR | deb-src" >&2; exit 2 ;;
esac
