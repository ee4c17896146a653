# Shared by ./check and ./play: install the Debian 12 packages the build needs, only when one is missing.
QV_PACKAGES=(
  g++ cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libsqlite3-dev libpugixml-dev libfreetype-dev
  libsdl2-dev libopenal-dev libsndfile1-dev
  libcairo2-dev libstb-dev fonts-comfortaa fonts-dejavu-core clang-format default-jdk-headless
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri appstream
)

# How long to wait for another apt-get or dpkg (an unattended upgrade, say) to let go of the package lock,
# and how often to try again meanwhile.
QV_APT_LOCK_TIMEOUT=${QV_APT_LOCK_TIMEOUT:-600}
QV_APT_LOCK_POLL=${QV_APT_LOCK_POLL:-5}

# apt-get as root that waits for the package lock rather than failing at once. Each try lets apt-get wait a
# little for dpkg's lock itself; apt-get update does not wait for its lists lock, so the tries cover both.
qv_apt_get() {
  local sudo=() start=$SECONDS announced=0 status locked err
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  err=$(mktemp)
  while :; do
    status=0
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout="${QV_APT_LOCK_POLL%.*}" "$@" 2>"$err" || status=$?
    locked=0
    [ "$status" -eq 0 ] || ! grep -qE 'Could not get lock|Unable to lock|Unable to acquire' "$err" || locked=1
    if [ "$locked" -eq 1 ] && [ $((SECONDS - start)) -lt "$QV_APT_LOCK_TIMEOUT" ]; then
      [ "$announced" -eq 1 ] ||
        echo "Waiting up to ${QV_APT_LOCK_TIMEOUT} s for another program to release the package lock..." >&2
      announced=1
      sleep "$QV_APT_LOCK_POLL"
      continue
    fi
    cat "$err" >&2
    rm -f "$err"
    [ "$locked" -eq 0 ] || echo "Another program (apt-get, dpkg or an automatic update) still holds the" \
      "package lock after ${QV_APT_LOCK_TIMEOUT} s; try again once it has finished." >&2
    return "$status"
  done
}

qv_install_packages() {
  local missing=()
  for p in "${QV_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  qv_apt_get update -qq || return
  qv_apt_get install -y -qq --no-install-recommends "${missing[@]}"
}
