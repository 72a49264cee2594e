#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. As root it runs
# apt-get; otherwise it prints the exact apt-get line to run.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev
          libncurses-dev libpng-dev zlib1g-dev libsixel-dev console-setup-linux tmux
          # the fuzz targets (libFuzzer and the sanitizers of clang)
          clang-14 libclang-rt-14-dev
          # the report through a real print spooler into a PDF, and its text
          cups printer-driver-cups-pdf poppler-utils
          # the benchmark
          python3
          # the design file (JSON)
          nlohmann-json3-dev
          # the design document and the vector schematics: cairo, the font
          # of the labels and the report, and the SVG rasterizer of the tests
          libcairo2-dev fonts-dejavu-core librsvg2-bin)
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
