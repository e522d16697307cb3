#!/bin/sh
# Regenerates the committed fixtures of the MS-NRBF codec's tests with the real serialiser.
# Needs mcs and mono (mono-mcs, mono-runtime).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tool=$("$here/build.sh" "$tmp")
mono "$tool" write "$here/../../tests/engine/nrbf/fixtures"
