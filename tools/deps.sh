# Shared by ./check and ./play: install the Debian 12 packages the build needs, only when one is missing.
QV_PACKAGES=(
  g++ cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libsqlite3-dev libpugixml-dev libfreetype-dev
  libsdl2-dev libopenal-dev libsndfile1-dev
  libcairo2-dev libstb-dev fonts-comfortaa fonts-dejavu-core clang-format
)

# How long to wait for another apt-get or dpkg (an unattended upgrade, say) to let go of the package lock,
# and how often to look again while apt-get update waits.
QV_APT_LOCK_TIMEOUT=${QV_APT_LOCK_TIMEOUT:-600}
QV_APT_LOCK_POLL=${QV_APT_LOCK_POLL:-5}

# apt-get as root that waits for the package lock rather than failing at once. Installs wait inside dpkg's
# own lock timeout; apt-get update has none for its lists lock, so it is tried again until the time is up.
qv_apt_get() {
  local sudo=() start=$SECONDS announced=0 status err
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  err=$(mktemp)
  while :; do
    local left=$((QV_APT_LOCK_TIMEOUT - (SECONDS - start)))
    [ "$left" -ge 0 ] || left=0
    # Errors show as they come and are kept to tell a held lock from any other failure; the pipe is waited
    # for, so they are all in the file before it is read.
    {
      {
        status=0
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$left" "$@" ||
          status=$?
        echo "$status" >"$err.status"
      } 2>&1 1>&3 3>&- | tee "$err" >&2 3>&-
    } 3>&1
    status=$(cat "$err.status")
    if [ "$status" -eq 0 ] || ! grep -qE 'Could not get lock|Unable to lock|Unable to acquire' "$err"; then
      rm -f "$err" "$err.status"
      return "$status"
    fi
    if [ $((SECONDS - start)) -ge "$QV_APT_LOCK_TIMEOUT" ]; then
      rm -f "$err" "$err.status"
      echo "Another program (apt-get, dpkg or an automatic update) still holds the package lock after" \
        "${QV_APT_LOCK_TIMEOUT} s; try again once it has finished." >&2
      return "$status"
    fi
    [ "$announced" -eq 1 ] ||
      echo "Waiting up to ${QV_APT_LOCK_TIMEOUT} s for another program to release the package lock..." >&2
    announced=1
    sleep "$QV_APT_LOCK_POLL"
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
