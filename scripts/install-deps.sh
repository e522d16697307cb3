#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need.
# Safe to run again: packages already present are left alone and apt is not touched.
set -euo pipefail

PACKAGES=(
  # build
  g++ cmake ninja-build pkg-config
  # window, input, audio, GL ES
  libsdl2-dev libgles-dev libegl-dev
  # libraries
  libglm-dev libimgui-dev libstb-dev fonts-dejavu-core nlohmann-json3-dev
  libcurl4-openssl-dev libspdlog-dev libfmt-dev libcli11-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # test tools: screenshots, loopback HTTPS collector (python3 + openssl), .NET serialiser fixtures, fuzzing
  xvfb xauth libgl1-mesa-dri openssl python3 mono-mcs mono-runtime clang libclang-rt-14-dev
  # the development collector's database, for reading it by hand (the collector needs python3 + openssl)
  sqlite3
  # scripts/bench.sh: the CPU time of the window runs
  time
  # the browser build (scripts/run-web.sh) and its test in headless Chromium
  emscripten chromium chromium-driver python3-selenium
  # scripts/screenshots.sh: smaller PNGs
  pngquant
  # the balance lab's report (brackenly-lab report)
  python3-matplotlib
  # scripts/lint.sh: the format and static checks
  clang-format clang-tidy
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
