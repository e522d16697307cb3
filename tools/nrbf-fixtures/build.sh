#!/bin/sh
# Compiles the fixture tool into the folder given (default: a temporary one) and prints the path
# of the program. Needs mcs (mono-mcs).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$(mktemp -d)}
mkdir -p "$out"
mcs -nologo -warnaserror -out:"$out/nrbf-fixtures.exe" "$here/GraphTypes.cs" "$here/FixtureTool.cs"
echo "$out/nrbf-fixtures.exe"
