#!/usr/bin/env bash
# Installs the Debian packages of a group. As root it runs apt-get;
# otherwise it prints the exact apt-get line to run.
#
#   scripts/setup.sh run    what building and running the program need
#   scripts/setup.sh web    that and what the web edition needs
#   scripts/setup.sh test   all of these and what the tests add (the default)
set -euo pipefail

# Building and running: compiler and build tools, the terminal and image
# libraries, the console font the schematic labels are drawn from.
run_packages=(build-essential cmake ninja-build pkg-config
              libncurses-dev libpng-dev zlib1g-dev libsixel-dev console-setup-linux
              # the design file (JSON) and its simulation check
              nlohmann-json3-dev libngspice0-dev
              # the design document, the check's plots and the vector
              # schematics: cairo, FreeType (the fonts loaded from their files)
              # and the font of the labels, the text and the report
              libcairo2-dev libfreetype-dev fonts-dejavu-core)
# The tests: GoogleTest, a terminal multiplexer to type into the program
# (and pgrep to find what it runs),
test_packages=(libgtest-dev libgmock-dev tmux procps
               # the fuzz targets (libFuzzer and the sanitizers of clang)
               clang-14 libclang-rt-14-dev
               # the report through a real print spooler into a PDF, and its text
               cups printer-driver-cups-pdf poppler-utils
               # the Debian package and its checks, the manual pages, the 8-bit locales
               dpkg-dev fakeroot lintian man-db groff-base locales
               # the simulation check's netlists run in the ngspice program too
               ngspice
               # the vector schematics rasterized to compare them with the raster
               librsvg2-bin
               # the benchmark and the slow-link proxy of the terminal tests
               python3)
# The web edition (emcc, xterm.js from npm) and its browser tests.
web_packages=(emscripten nodejs chromium fonts-dejavu-core)
# npm comes with some builds of nodejs and as a package of its own with others.
command -v npm >/dev/null 2>&1 || web_packages+=(npm)

group=${1:-test}
case $group in
  run) packages=("${run_packages[@]}") ;;
  web) packages=("${run_packages[@]}" "${web_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [run|web|test]" >&2; exit 2 ;;
esac
if [ "${TPD_SETUP_EXTRA:-}" != "" ]; then
  read -r -a extra <<<"$TPD_SETUP_EXTRA"
  packages+=("${extra[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
else
  echo "Missing Debian packages. Run as root:" >&2
  echo "  sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive $line" >&2
  exit 1
fi
