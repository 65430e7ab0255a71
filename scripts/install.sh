#!/usr/bin/env bash
# make install and make uninstall:
#   scripts/install.sh install BUILD_FOLDER PREFIX
#   scripts/install.sh uninstall PREFIX
# install puts the built game into PREFIX as cmake --install does, and
# writes down beside its data files what it put there: every file, and
# every folder that was not there before. uninstall removes exactly those,
# and nothing when there is no such record. Both use sudo when PREFIX is
# not writable (saying so first).
set -euo pipefail

record_name=installed-files
stage=""
trap '[[ -z $stage ]] || rm -rf "$stage"' EXIT

usage() {
  echo "usage: $0 install BUILD_FOLDER PREFIX | $0 uninstall PREFIX" >&2
  exit 2
}

# The nearest folder of PATH that exists, or PATH itself.
existing_parent() { # path
  local p=$1
  while [[ ! -e $p ]]; do p=$(dirname "$p"); done
  printf '%s' "$p"
}

# sudo when the user cannot write to where PREFIX is or would be.
as_owner=()
choose_owner() { # prefix
  if [[ ! -w $(existing_parent "$1") && $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || {
      echo "$1 is not writable and there is no sudo: run this as root" >&2
      exit 1
    }
    echo "$1 is not writable: using sudo"
    as_owner=(sudo)
  fi
}

absolute() { # path
  if [[ $1 == /* ]]; then printf '%s' "$1"; else printf '%s/%s' "$(pwd)" "$1"; fi
}

# A record line must name a path inside the prefix.
inside() { # relative-path
  [[ -n $1 && $1 != /* && /$1/ != */../* && /$1/ != */./* ]]
}

install_game() { # build prefix
  local build=$1 prefix data rel record
  prefix=$(absolute "$2")
  prefix=${prefix%/}
  [[ -n $prefix ]] || {
    echo "PREFIX must not be /" >&2
    exit 1
  }
  # What the install puts where, first into a staging folder.
  stage=$(mktemp -d)
  DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
  data=$(cd "$stage$prefix" && find . -name VORTANE2.VGA -printf '%h\n' | head -n 1)
  data=${data#./}
  [[ -n $data ]] || {
    echo "the install holds no data files" >&2
    exit 1
  }
  record=$stage/$record_name
  {
    (cd "$stage$prefix" && find . -mindepth 1 \( -type f -o -type l \) -printf 'file %P\n' | sort)
    echo "file $data/$record_name"
    # The folders that are new, the deepest first.
    (cd "$stage$prefix" && find . -mindepth 1 -type d -printf '%P\n' | sort -r) |
      while IFS= read -r rel; do
        [[ -e $prefix/$rel ]] || echo "folder $rel"
      done
  } >"$record"

  choose_owner "$prefix"
  "${as_owner[@]}" cmake --install "$build" --prefix "$prefix"
  "${as_owner[@]}" cp "$record" "$prefix/$data/$record_name"
  echo "-- Installed: $prefix/$data/$record_name (what make uninstall PREFIX=$prefix removes)"
}

uninstall_game() { # prefix
  local prefix record kind rel line lines removed=0
  prefix=$(absolute "$1")
  prefix=${prefix%/}
  record=$(find "$prefix" -maxdepth 4 -path "*/vortane/$record_name" -type f 2>/dev/null | head -n 1)
  if [[ -z $record ]]; then
    echo "No Vortane installed in $prefix (no $record_name there): nothing removed"
    return 0
  fi
  choose_owner "$prefix"
  mapfile -t lines <"$record"
  # Files first, then the folders the install made, when they are empty.
  for line in "${lines[@]}"; do
    kind=${line%% *} rel=${line#* }
    inside "$rel" || {
      echo "$record: not a path inside $prefix: $rel" >&2
      exit 1
    }
    if [[ $kind == file ]] && [[ -f $prefix/$rel || -L $prefix/$rel ]]; then
      "${as_owner[@]}" rm -f "$prefix/$rel"
      removed=$((removed + 1))
    fi
  done
  for line in "${lines[@]}"; do
    kind=${line%% *} rel=${line#* }
    if [[ $kind == folder && -d $prefix/$rel ]]; then
      "${as_owner[@]}" rmdir --ignore-fail-on-non-empty "$prefix/$rel"
    fi
  done
  echo "Removed $removed files of Vortane from $prefix"
}

case ${1:-} in
install) (($# == 3)) || usage; install_game "$2" "$3" ;;
uninstall) (($# == 2)) || usage; uninstall_game "$2" ;;
*) usage ;;
esac
