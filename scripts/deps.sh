# Shared by scripts/run and scripts/test: installs what Vantari needs on Debian 12 when it is missing.
# Sourced, not run.

VANTARI_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools libgl-dev
  libbenchmark-dev
  fp-utils libchm-dev libchm-bin
  libcrypto++-dev
  xvfb xauth dbus dbus-x11 imagemagick
  fonts-liberation fonts-dejavu-core
  util-linux mount iproute2
  python3
)

# scripts/fuzz only: clang with the libFuzzer runtime.
VANTARI_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# vantari_missing_packages [PACKAGE...]: of the given packages (default VANTARI_PACKAGES), those
# not installed.
vantari_missing_packages() {
  local pkg missing=() wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${VANTARI_PACKAGES[@]}")
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  echo "${missing[@]}"
}

# vantari_install_deps [PACKAGE...]: installs what is missing of them (default VANTARI_PACKAGES).
vantari_install_deps() {
  local missing
  missing=$(vantari_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

vantari_build() {
  local preset=${1:-default}
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}
