# Sourced by install.sh and test.sh: from the checkout's root, with every dependency
# in place and the compiler cache keyed to the checkout, so that a fresh clone reuses
# what an earlier one compiled.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/bootstrap.sh

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
