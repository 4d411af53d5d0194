# Shared by the setup scripts, which source it: which Debian packages are missing, and
# installing them.

# Prints those of the packages given that are not installed, one a line.
missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

# install_packages SCRIPT PACKAGE...: installs the packages with apt-get, through sudo when not
# run as root; SCRIPT names the caller in its messages.
install_packages() {
  local script=$1 sudo=""
  shift
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "$script: run as root or install sudo" >&2; exit 1; }
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "$@"
}
