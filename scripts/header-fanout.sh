#!/usr/bin/env bash
# How many object files a change to each header rebuilds: for every header under a source folder
# (default src/core), the number of object files that depend on it according to the dependency log
# of a built Ninja tree (`ninja -t deps`), most first, then the median. Headers generated into the
# build tree count under the folder they are generated for (core/rules/GameServiceIds.h).
#   scripts/header-fanout.sh [BUILD_DIR] [FOLDER]   (defaults: build/dev src/core)
# The build must have been built once: Ninja only knows the dependencies of what it compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
folder=${2:-src/core}
folder=${folder%/}
if [ ! -f "$build/build.ninja" ]; then
  echo "header-fanout: $build is not a Ninja build folder (configure it with -G Ninja and build it)" >&2
  exit 1
fi
if [ ! -d "$folder" ]; then
  echo "header-fanout: no folder $folder" >&2
  exit 1
fi
root=$(pwd -P)
build_abs=$(cd "$build" && pwd -P)
# The folder relative to src/ ("core"), which is also how generated headers of it are named.
case "$folder" in
  src/*) rel=${folder#src/} ;;
  src) rel= ;;
  *) rel=$folder ;;
esac

{
  # Every header of the folder, so that one no object depends on is listed with 0.
  find "$folder" -name '*.h' -printf 'H %p\n'
  ninja -C "$build" -t deps
} | awk -v root="$root" -v build="$build_abs" -v folder="$folder" -v rel="$rel" '
function normalize(path,    parts, n, i, out, depth, stack) {
  if (substr(path, 1, 1) != "/") path = build "/" path
  n = split(path, parts, "/")
  depth = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == "..") { if (depth > 0) depth--; continue }
    stack[++depth] = parts[i]
  }
  out = ""
  for (i = 1; i <= depth; i++) out = out "/" stack[i]
  return out
}
# The name a dependency is counted under, or "" when it is not a header of the folder.
function header_name(path,    at, inside) {
  if (path !~ /\.h$/) return ""
  path = normalize(path)
  if (index(path, root "/" folder "/") == 1) return substr(path, length(root) + 2)
  at = index(path, "/generated/")
  if (index(path, build "/") == 1 && at > 0) {
    inside = substr(path, at + length("/generated/"))
    if (rel == "" || index(inside, rel "/") == 1) return "src/" inside " (generated)"
  }
  return ""
}
$1 == "H" { count[substr($0, 3)] += 0; next }
/^[^ \t].*: #deps/ { object = ($1 ~ /\.o:$/); next }
object && /^[ \t]+[^ \t]/ {
  name = header_name($1)
  if (name != "") count[name]++
}
END { for (name in count) printf "%d\t%s\n", count[name], name }
' | sort -k1,1nr -k2 | awk '
{ value[NR] = $1; print }
END {
  if (NR == 0) { print "no headers"; exit }
  if (NR % 2) median = value[(NR + 1) / 2]
  else median = (value[NR / 2] + value[NR / 2 + 1]) / 2
  printf "%d headers, median %s object files\n", NR, median
}'
