#!/usr/bin/env bash
# The browser libraries' finished prefix, kept between clones on one machine, one folder a key:
#   web/deps_cache.sh restore CACHE KEY PREFIX   copies the kept prefix of KEY to PREFIX
#                                                (exit 1, PREFIX untouched, when there is none)
#   web/deps_cache.sh store CACHE KEY PREFIX     keeps PREFIX under KEY
# An entry is written into a temporary folder and renamed into place whole, with the list of its
# files and their hashes; one whose list or files do not match it is removed and not used. Text
# files that name the folder the prefix was built in are pointed at the new one.
set -euo pipefail

# How many keys stay: the newest ones used (a change of the build script or of a Debian package
# makes a new key, and the old ones are of no more use).
kept_entries=3

entry_is_whole() {  # ENTRY
  local entry=$1
  [[ -f $entry/complete && -f $entry/manifest && -f $entry/origin && -d $entry/prefix ]] || return 1
  [[ "$(sha256sum <"$entry/manifest" | cut -d' ' -f1)" == "$(cat "$entry/complete")" ]] || return 1
  # Every file listed, with its hash, and no file that is not listed.
  [[ "$(cd "$entry/prefix" && find . -type f | sort)" == "$(cut -c67- "$entry/manifest")" ]] ||
    return 1
  (cd "$entry/prefix" && sha256sum --quiet --strict -c ../manifest) >/dev/null 2>&1
}

restore() {  # CACHE KEY PREFIX
  local entry=$1/$2 prefix=$3
  [[ -d $entry ]] || return 1
  if ! entry_is_whole "$entry"; then
    echo "web-deps: the kept libraries in $entry are damaged; building afresh" >&2
    rm -rf "$entry"
    return 1
  fi
  local staged=$prefix.restoring origin
  origin=$(cat "$entry/origin")
  rm -rf "$staged"
  mkdir -p "$(dirname "$prefix")"
  cp -a "$entry/prefix" "$staged"
  if [[ $origin != "$prefix" ]]; then
    { grep -rlIF --null -e "$origin" "$staged" || true; } | xargs -0 -r sed -i "s|$origin|$prefix|g"
  fi
  rm -rf "$prefix"
  mv "$staged" "$prefix"
  touch "$entry"  # used now: the last to be dropped
  echo "web-deps: the libraries were kept from an earlier build ($entry)" >&2
}

store() {  # CACHE KEY PREFIX
  local cache=$1 key=$2 prefix=$3 staged
  mkdir -p "$cache"
  # Temporary folders a stopped run left behind.
  find "$cache" -mindepth 1 -maxdepth 1 -name '.*' -mmin +1440 -exec rm -rf {} + 2>/dev/null || true
  staged=$(mktemp -d "$cache/.$key.XXXXXX")
  cp -a "$prefix" "$staged/prefix"
  (cd "$staged/prefix" && find . -type f | sort | while read -r file; do sha256sum "$file"; done) \
    >"$staged/manifest"
  printf '%s' "$prefix" >"$staged/origin"
  sha256sum <"$staged/manifest" | cut -d' ' -f1 >"$staged/complete"
  # Renamed whole; if another run kept the same key first, its entry stays.
  mv -T "$staged" "$cache/$key" 2>/dev/null || rm -rf "$staged"
  # The oldest keys go.
  find "$cache" -mindepth 1 -maxdepth 1 -type d ! -name '.*' -printf '%T@ %p\n' | sort -rn |
    tail -n +$((kept_entries + 1)) | cut -d' ' -f2- | while read -r old; do rm -rf "$old"; done
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  command=${1:-}
  case "$command" in
    restore | store) (($# == 4)) || { sed -n '2,5p' "$0" >&2; exit 2; }; "$@" ;;
    *) sed -n '2,5p' "$0" >&2; exit 2 ;;
  esac
fi
