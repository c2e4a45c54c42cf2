#!/usr/bin/env bash
# Installs what a developer uses to try the dialogs in a real X session
# rather than offscreen: Xvfb (a virtual X server), openbox (a small window
# manager, so windows get frames as on a desktop), xdotool (to type and
# click) and ImageMagick (screenshots with `import -window root`).
# Development only: neither ./run nor ./test needs any of it.
#
#   scripts/install-dev-x11.sh
#   Xvfb :99 -screen 0 1280x800x24 & DISPLAY=:99 openbox &
#   DISPLAY=:99 LANG=it_IT.UTF-8 build/test/bin/fulcra
#   DISPLAY=:99 import -window root schermata.png
#
# As root (or with sudo that needs no password) it runs apt-get; otherwise
# it prints the one line to run.
set -euo pipefail

as_root=()
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n env)
fi

packages=(xvfb openbox xdotool imagemagick x11-utils)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ ${#as_root[@]} -gt 0 ]; then
  "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}"
  exit 1
fi
