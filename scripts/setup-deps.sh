#!/usr/bin/env bash
# Installs every Debian package that building, playing, generating content, testing and
# benchmarking Korvane needs. Safe to run again: apt-get skips what is already installed.
set -euo pipefail
source "$(dirname "$0")/debian-packages.sh"

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang clang-format libclang-rt-14-dev
  # window, input, GL context, pictures, text, sound
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  # data formats and storage
  rapidjson-dev libpugixml-dev zlib1g-dev libsqlite3-dev libssl-dev
  # logging, formatting, command line
  libspdlog-dev libfmt-dev libcli11-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # a virtual X server for the render tests that need a real window
  xvfb xauth
  # content generation
  libcairo2-dev libfreetype-dev libmp3lame-dev fonts-roboto-unhinted fonts-dejavu-core
)

mapfile -t missing < <(missing_packages "${packages[@]}")
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup-deps: every package is installed"
  exit 0
fi
install_packages setup-deps "${missing[@]}"
