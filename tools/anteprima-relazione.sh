#!/usr/bin/env bash
# Shows the calculation report as a client will see it: writes the reports
# of two sample jobs (tools/RelazioneEsempio.cpp), converts each
# "Relaz.rtf" to PDF with LibreOffice Writer and renders every page to PNG.
# Usage: tools/anteprima-relazione.sh [output folder] [font [size]]
#   default folder: build/anteprima; a font replaces the report's fonts,
#   a size (points) that of the tables' texts and headings.
#   LAVORI="ntc2018 dm96-ta ntc2005 valori20 condizioni32 slu2000 condizioni50" converts the
#   large sample jobs too (the default is the first two); each
#   conversion's time is printed.
# Needs a build (build/test, or BUILD=<build folder>) and the development
# tools of scripts/install-deps.sh --dev.
set -euo pipefail
cd "$(dirname "$0")/.."
uscita="${1:-build/anteprima}"
font="${2:-}"
dimensione="${3:-}"
build="${BUILD:-build/test}"

for programma in soffice pdftoppm; do
  if ! command -v "$programma" >/dev/null 2>&1; then
    echo "$programma is missing: run scripts/install-deps.sh --dev" >&2
    exit 1
  fi
done
# The sample jobs take their load types from the default library the build writes.
cmake --build "$build" --target RelazioneEsempio fulcra_libdefault >/dev/null

mkdir -p "$uscita"
uscita="$(cd "$uscita" && pwd)"
# LibreOffice keeps its profile here, away from the user's own.
profilo="$uscita/profilo-libreoffice"
ASAN_OPTIONS=detect_leaks=0 "$build/tools/RelazioneEsempio" "$uscita" "$font" ${dimensione:+"$dimensione"}
for lavoro in ${LAVORI:-ntc2018 dm96-ta}; do
  rtf="$uscita/$lavoro.lav/Relaz.rtf"
  inizio=$(date +%s.%N)
  soffice -env:UserInstallation="file://$profilo" --headless --convert-to pdf --outdir "$uscita" "$rtf" >/dev/null
  fine=$(date +%s.%N)
  echo "$lavoro: converted in $(awk "BEGIN { printf \"%.1f\", $fine - $inizio }") s ($(du -h "$rtf" | cut -f1) of RTF)"
  mv "$uscita/Relaz.pdf" "$uscita/$lavoro.pdf"
  rm -f "$uscita/$lavoro"-*.png
  pdftoppm -r 60 -png "$uscita/$lavoro.pdf" "$uscita/$lavoro"
  echo "$uscita/$lavoro.pdf: $(ls "$uscita/$lavoro"-*.png | wc -l) pages"
done
