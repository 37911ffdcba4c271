# Sourced by run.sh and test.sh: installs what packages.txt names and is missing, then configures
# and builds the optimised tree. Works for root and for a user with sudo.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

tw_missing_packages() {
  local pkg
  for pkg in $(grep -v '^\s*#' "$ROOT/packages.txt" | tr -s ' \n' ' '); do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

tw_install_packages() {
  local missing
  missing=$(tw_missing_packages | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  echo "Installing the packages that are missing: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null || { command -v sudo >/dev/null && [ -t 0 ]; }; then
      sudo="sudo"
    else
      echo "These Debian packages are missing: $missing" >&2
      echo "Install them as root (apt-get install $missing), or run this script as a user with sudo." >&2
      exit 1
    fi
  fi
  if ! command -v apt-get >/dev/null; then
    echo "apt-get was not found; please install these packages by hand: $missing" >&2
    exit 1
  fi
  # shellcheck disable=SC2086
  $sudo apt-get update -q || true
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
}

tw_build() {
  local preset="$1"; shift
  cmake --preset "$preset" -S "$ROOT" >/dev/null
  cmake --build --preset "$preset" "$@"
}

# Lets CTest start the slowest tests first on a tree that has not run them yet, so that one long
# test does not begin last and hold the run.
tw_seed_test_costs() {
  local costs="$1/Testing/Temporary/CTestCostData.txt"
  [ -f "$costs" ] && return 0
  mkdir -p "$(dirname "$costs")"
  { grep -v '^\s*#' "$ROOT/tests/support/slow-tests.txt" | awk 'NF == 2 { print $1, 1, $2 }'
    echo "---"; } > "$costs"
}
