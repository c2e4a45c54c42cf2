#!/usr/bin/env bash
# Development only (never used by ./run or ./test): a real X session to try
# the program as a user would, in Italian, and to take screenshots.
#
#   scripts/sessione-x.sh installa        # Xvfb, a window manager, ImageMagick,
#                                         # xdotool, xdg-utils, a PDF viewer (mupdf),
#                                         # pdftoppm, it_IT locale
#   scripts/sessione-x.sh avvia [:N]      # Xvfb 1280x800 on display :N (default :77)
#                                         # with openbox; prints the lines to export
#   scripts/sessione-x.sh foto FILE [:N]  # screenshot of the whole screen (PNG)
#   scripts/sessione-x.sh ferma [:N]      # ends what `avvia` started
#
# Then, for example:
#   export DISPLAY=:77 LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8
#   build/release/bin/fulcra &
set -euo pipefail

azione="${1:-}"
schermo="${2:-:77}"
[ "$azione" = "foto" ] && schermo="${3:-:77}"
stato="/tmp/fulcra-sessione-x${schermo#:}"

case "$azione" in
installa)
  "$(dirname "$0")/install-deps.sh" --dev
  ;;
avvia)
  mkdir -p "$stato"
  Xvfb "$schermo" -screen 0 1280x800x24 -nolisten tcp >"$stato/xvfb.log" 2>&1 &
  echo $! >"$stato/xvfb.pid"
  for _ in $(seq 50); do xdpyinfo -display "$schermo" >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY="$schermo" openbox >"$stato/openbox.log" 2>&1 &
  echo $! >"$stato/openbox.pid"
  echo "export DISPLAY=$schermo LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8"
  ;;
foto)
  file="${2:?scripts/sessione-x.sh foto FILE [:N]}"
  import -display "$schermo" -window root "$file"
  ;;
ferma)
  for p in openbox xvfb; do
    if [ -f "$stato/$p.pid" ]; then kill "$(cat "$stato/$p.pid")" 2>/dev/null || true; rm -f "$stato/$p.pid"; fi
  done
  ;;
*)
  sed -n '2,15p' "$0"
  exit 2
  ;;
esac
