#!/usr/bin/env bash
# Installs the tools a developer uses to look at the calculation report as
# a client sees it: LibreOffice Writer (headless conversion of "Relaz.rtf"
# to PDF), poppler-utils (pdftoppm renders the pages to PNG) and the
# Liberation fonts (metric-compatible with Times New Roman and Arial, the
# report's default fonts). Development only: neither ./run nor ./test needs
# any of it. See tools/anteprima-relazione.sh.
# As root (or with sudo that needs no password) it runs apt-get; otherwise
# it prints the one line to run.
set -euo pipefail

as_root=()
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n env)
fi

packages=(libreoffice-writer-nogui poppler-utils fonts-liberation2)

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
