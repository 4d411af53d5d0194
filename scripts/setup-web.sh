#!/usr/bin/env bash
# Installs what the browser build and its tests need, beside what setup-deps.sh installs for the
# desktop: Debian's emscripten (the compiler, its C and C++ libraries, the GLES2 and html5
# headers), stb (pictures, TrueType, inflate), Chromium for the browser tests, and the npm
# packages of web/modules (bundled into the game's script) and tests/web. Safe to run again: it
# installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-packages.sh

# The browser build's content is made by the desktop's own tools, built for this machine.
scripts/setup-deps.sh

packages=(
  # compiler and the headers the web build compiles from (only their own folders are used)
  emscripten nodejs libstb-dev rapidjson-dev libspdlog-dev libfmt-dev googletest
  # the browser the tests drive
  chromium
)

mapfile -t missing < <(missing_packages "${packages[@]}")
# Node may come from elsewhere than Debian (npm along with it); then it is not asked for again.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  missing=("${missing[@]/nodejs/}")
else
  missing+=(npm)
fi
read -r -a missing <<<"${missing[*]:-}"

if [ ${#missing[@]} -gt 0 ]; then
  install_packages setup-web "${missing[@]}"
else
  echo "setup-web: every package is installed"
fi

# The npm packages, exactly as the lock files have them: the game's script bundles aes-js from
# web/modules, and the browser tests' puppeteer-core drives the system's Chromium and downloads
# no browser of its own. A copy of the lock file in node_modules tells that the install matches.
for folder in web/modules tests/web; do
  if ! cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"; then
    (cd "$folder" && npm ci --no-audit --no-fund && cp package-lock.json node_modules/.installed-lock.json)
  fi
done
