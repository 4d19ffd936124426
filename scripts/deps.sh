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
  qt6-webengine-dev qt6-webchannel-dev qt6-declarative-dev libqt6webenginecore6-bin
  python3 ccache
  librsvg2-bin
  libqrencode-dev zbar-tools poppler-utils
  libgeos-dev
  dpkg-dev file desktop-file-utils appstream shared-mime-info
  x11-utils x11-xserver-utils
)

# Leaflet, the map page's script library, from the npm package: the build ships it with the
# program, and the map tests also serve it to the page from 127.0.0.1.
VANTARI_LEAFLET_VERSION=1.9.4
VANTARI_LEAFLET_PREFIX=build/leaflet

# Needed by the tests, the benchmarks and the package check only: `scripts/run` does without
# them, so a first start installs less.
VANTARI_TEST_ONLY_PACKAGES=(
  clang-format libbenchmark-dev imagemagick zbar-tools poppler-utils
  dpkg-dev file desktop-file-utils appstream shared-mime-info
  x11-utils x11-xserver-utils
)

# scripts/fuzz only: clang with the libFuzzer runtime.
VANTARI_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# vantari_missing_packages [run | PACKAGE...]: of the given packages (default VANTARI_PACKAGES;
# with "run", those without the test-only ones), those not installed.
vantari_missing_packages() {
  local pkg missing=() wanted=("$@") for_run=0
  if [ "${1:-}" = run ]; then
    for_run=1
    wanted=()
  fi
  [ ${#wanted[@]} -eq 0 ] && wanted=("${VANTARI_PACKAGES[@]}")
  for pkg in "${wanted[@]}"; do
    if [ $for_run = 1 ] && [[ " ${VANTARI_TEST_ONLY_PACKAGES[*]} " == *" $pkg "* ]]; then
      continue
    fi
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  echo "${missing[@]}"
}

# vantari_install_deps [run | PACKAGE...]: installs what is missing of them.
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

# Compiles through ccache, with paths taken relative to the checkout, so that a rebuild or a
# second clone reuses what was compiled before.
vantari_use_ccache() {
  command -v ccache >/dev/null || return 0
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
  export CCACHE_NOHASHDIR=1
}

vantari_build() {
  local preset=${1:-default}
  vantari_use_ccache
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}

vantari_install_leaflet() {
  local dist="$VANTARI_LEAFLET_PREFIX/node_modules/leaflet/dist"
  if [ -f "$dist/leaflet.js" ] && grep -q "\"version\": \"$VANTARI_LEAFLET_VERSION\"" \
      "$VANTARI_LEAFLET_PREFIX/node_modules/leaflet/package.json" 2>/dev/null; then
    return 0
  fi
  if ! command -v npm >/dev/null; then
    # Debian's npm; a Node.js that brings its own npm is used as it is.
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm
  fi
  mkdir -p "$VANTARI_LEAFLET_PREFIX"
  npm install --no-audit --no-fund --silent --prefix "$VANTARI_LEAFLET_PREFIX" \
    "leaflet@$VANTARI_LEAFLET_VERSION"
}

# Only the program and what it loads (help file, icons, Leaflet): no tests, no benchmarks.
vantari_build_program() {
  vantari_use_ccache
  cmake --preset default >/dev/null
  cmake --build --preset default --target vantari -j "$(nproc)"
}
