# Shared by ./check and ./play: install the Debian 12 packages the build needs, only when one is missing.
QV_PACKAGES=(
  g++ cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libsqlite3-dev libpugixml-dev libfreetype-dev
  libsdl2-dev libopenal-dev libsndfile1-dev
  libcairo2-dev libstb-dev fonts-comfortaa fonts-dejavu-core clang-format default-jdk-headless
)

qv_install_packages() {
  local missing=()
  for p in "${QV_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
