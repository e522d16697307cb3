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
# Other builds of the old release, each its own program (the library name a stream records is the
# program's name): variants/OlderRelease.cs writes older.bin, variants/NewerRelease.cs newer.bin.
mcs -nologo -warnaserror -out:"$tmp/Brackenly.exe" "$here/variants/OlderRelease.cs"
mcs -nologo -warnaserror -out:"$tmp/OrrivexGame.exe" "$here/variants/NewerRelease.cs"
TZ=UTC mono "$tmp/Brackenly.exe" "$dest"
TZ=UTC mono "$tmp/OrrivexGame.exe" "$dest"
