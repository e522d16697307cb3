#!/bin/sh
# Compiles the old records into Brackenly.dll (the library name the game build records) and the
# generator beside it, in the folder given (default: a temporary one); prints the generator's path.
# Needs mcs (mono-mcs).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$(mktemp -d)}
mkdir -p "$out"
mcs -nologo -warnaserror -target:library -out:"$out/Brackenly.dll" "$here/OldRecords.cs"
mcs -nologo -warnaserror -out:"$out/old-save-fixtures.exe" -r:"$out/Brackenly.dll" "$here/OldSaveFixtures.cs"
echo "$out/old-save-fixtures.exe"
