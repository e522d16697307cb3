#!/bin/sh
# Writes the old-save fixtures into the folder given (default: the committed ones in
# tests/core/data/legacy/fixtures). Needs mcs and mono (mono-mcs, mono-runtime).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dest=${1:-$here/../../tests/core/data/legacy/fixtures}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tool=$("$here/build.sh" "$tmp")
# Local date-times are written as the clock shows them; a fixed zone keeps the bytes the same.
TZ=UTC mono "$tool" "$dest"
