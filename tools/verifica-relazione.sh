#!/usr/bin/env bash
# Checks the calculation report as LibreOffice Writer lays it out, for a
# developer: writes the reports of the seven-condition sample job under
# every code and method the program offers with the table fonts Arial,
# Times New Roman and Courier New from 8 to 14 pt, and two with a
# characteristic-values title of 999 characters at titles of 12 and 20 pt
# (tools/RelazioneEsempio.cpp --verifica); converts each to PDF and looks
# for numbers of the table cells that the PDF does not hold whole (split
# over two lines) and for titles left as the last line of a page
# (tools/verifica_relazione.py). Prints per report its pages, the numbers
# checked, the split numbers (with examples) and the titles at the foot of
# a page, then a summary; exit status 1 when anything was found.
# Usage: tools/verifica-relazione.sh [output folder]
#   default folder: build/verifica-relazione;
#   SOLO=<extended regular expression> checks only the reports whose
#   names match it (e.g. SOLO='ntc2005-courier|titolo999');
#   PARALLELI=<n> conversions at once (default 4), each worker with a
#   LibreOffice profile of its own.
# Needs a build (build/test, or BUILD=<build folder>) and the development
# tools of scripts/install-deps.sh --dev (LibreOffice, poppler-utils), and
# python3. Not part of the tests.
set -euo pipefail
questo="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$0")/.."

# One report, by a worker of xargs: --una <Relaz.rtf> <output folder>.
if [[ "${1:-}" == --una ]]; then
  rtf="$2"
  cartella="$(dirname "$rtf")"
  nome="$(basename "$cartella" .lav)"
  profilo="$3/profilo-libreoffice-${SLOT:-0}"
  rm -f "$cartella/Relaz.pdf"
  timeout 1800 soffice -env:UserInstallation="file://$profilo" --headless --convert-to pdf \
    --outdir "$cartella" "$rtf" >"$cartella/conversione.log" 2>&1 || true
  python3 tools/verifica_relazione.py "$nome" "$rtf" "$cartella/Relaz.pdf" >"$cartella/verifica.txt" || true
  cat "$cartella/verifica.txt"
  exit 0
fi

uscita="${1:-build/verifica-relazione}"
build="${BUILD:-build/test}"
paralleli="${PARALLELI:-4}"
for programma in soffice pdftotext python3; do
  if ! command -v "$programma" >/dev/null 2>&1; then
    echo "$programma is missing: run scripts/install-deps.sh --dev" >&2
    exit 1
  fi
done
# The sample jobs take their load types from the default library the build writes.
cmake --build "$build" --target RelazioneEsempio fulcra_libdefault >/dev/null

mkdir -p "$uscita"
uscita="$(cd "$uscita" && pwd)"
rm -rf "$uscita"/*.lav
elenco="$uscita/relazioni.txt"
ASAN_OPTIONS=detect_leaks=0 "$build/tools/RelazioneEsempio" "$uscita" --verifica >"$elenco"
if [[ -n "${SOLO:-}" ]]; then
  grep -E "/[^/]*(${SOLO})[^/]*\.lav/" "$elenco" >"$elenco.scelte" || true
  mv "$elenco.scelte" "$elenco"
fi
echo "$(wc -l <"$elenco") reports, $paralleli at a time, in $uscita"
inizio=$(date +%s)
xargs -a "$elenco" -P "$paralleli" --process-slot-var=SLOT -I{} "$questo" --una {} "$uscita"
echo "checked in $(($(date +%s) - inizio)) s"
mapfile -t risultati < <(sed 's|/Relaz\.rtf$|/verifica.txt|' "$elenco")
python3 tools/verifica_relazione.py --riepilogo "${risultati[@]}"
