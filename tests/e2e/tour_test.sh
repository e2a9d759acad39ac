#!/usr/bin/env bash
# The tour of the whole game in a real window under Xvfb, played with real mouse clicks at the
# buttons' screen positions (tests/e2e/tour.py), in one language: tour_test.sh GAME LANGUAGE.
# FORMICARY_E2E_KEEP=DIR keeps the screenshots in DIR.
set -euo pipefail
game=$(realpath "$1")
language=${2:-en}
here=$(cd "$(dirname "$0")" && pwd)
case "$language" in
  en) file=english ;;
  ko) file=korean ;;
  ja) file=japanese ;;
  zh-Hans) file=chinese ;;
  *) echo "tour: no language file for $language"; exit 1 ;;
esac
for tool in xvfb-run xdotool python3; do
  command -v "$tool" >/dev/null || {
    echo "tour needs $tool (scripts/bootstrap installs it)"
    exit 1
  }
done
work=$(mktemp -d)
export PYTHONDONTWRITEBYTECODE=1
trap 'rm -rf "$work"' EXIT

status=0
xvfb-run -a -s "-screen 0 1024x1024x24" \
  python3 "$here/tour.py" "$game" "$language" "$work" "$here/../../assets/lang/$file.xml" ||
  status=$?
if ((status != 0)); then
  echo "--- game log"
  tail -n 40 "$work/game.log" || true
  exit "$status"
fi
if [[ -n "${FORMICARY_E2E_KEEP:-}" ]]; then
  mkdir -p "$FORMICARY_E2E_KEEP" && cp "$work"/shots/*.png "$FORMICARY_E2E_KEEP"/
fi
