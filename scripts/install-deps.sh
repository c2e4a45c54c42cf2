#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Usage: scripts/install-deps.sh [--test | --dev]
#   --test  also what the tests need (the Italian locale, unzip)
#   --dev   also the development tools, never needed by ./run or ./test:
#           LibreOffice Writer, pdftoppm and the Liberation fonts to look at
#           the report (tools/anteprima-relazione.sh); Xvfb, openbox,
#           ImageMagick, xdotool, xdg-utils and mupdf for a real X session
#           (scripts/sessione-x.sh); ccache, which ./test uses when present
# As root (or with sudo that needs no password) it runs apt-get; otherwise
# it prints the one line to run.
set -euo pipefail

# How to run a command as root, or nothing when we cannot.
as_root=()
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n env)
fi

# Qt's Italian translations (file dialogs, standard buttons, text menus)
# and the SVG plugins that draw the program's icons are needed at run time.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n libqt6svg6 libzip-dev zlib1g-dev
  libgtest-dev)
modo="${1:-}"
case "$modo" in
--test) packages+=(locales unzip) ;;
--dev)
  packages+=(locales libreoffice-writer-nogui poppler-utils fonts-liberation2 fonts-dejavu-core
    xvfb openbox imagemagick x11-utils xdotool xdg-utils mupdf ccache)
  ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ ${#as_root[@]} -gt 0 ]; then
    "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

# The number tests also run under a comma-decimal locale, and the X session
# is an Italian desktop.
if { [ "$modo" = "--test" ] || [ "$modo" = "--dev" ]; } && ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
  if [ ${#as_root[@]} -gt 0 ]; then
    if ! grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
      echo 'it_IT.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${as_root[@]}" locale-gen >/dev/null
  else
    echo "Note: locale it_IT.UTF-8 is missing; the comma-locale tests will be skipped."
  fi
fi
