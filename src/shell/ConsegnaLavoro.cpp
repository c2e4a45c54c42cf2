/*
 * Builds the socket name from a hash of the program folder's real path, frames and parses the
 * hand-over message, and decides both who may receive a path and when the window may open it. The
 * second copy needs nomeCanaleIstanza and canaleDellUtente before it sends messaggioConsegna.
 * leggiMessaggioConsegna takes the bytes received so far, so it can be called again on each
 * arrival until it stops answering Incompleta.
 */
#include "shell/ConsegnaLavoro.h"

#include "base/Percorsi.h"
#include "platform/FileSistema.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::string_view kIntestazione = "FULCRA/1 ";
// A socket's path must fit in sockaddr_un (108 bytes with its terminator).
constexpr std::size_t kPercorsoSocketMassimo = 100;

// The hash runs over the bytes of cartellaReale's result. The "%016llx" format pads with zeros, so
// the key is always 16 hex digits, which fill the 17-byte buffer with its terminator.
std::string chiave(const std::string &cartella)
{
    const std::string c = cartellaReale(cartella);
    // FNV-1a, 64 bits: stable across runs and builds.
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char b : c) {
        h ^= b;
        h *= 1099511628211ull;
    }
    char testo[17];
    std::snprintf(testo, sizeof testo, "%016llx", static_cast<unsigned long long>(h));
    return testo;
}

} // namespace

std::string nomeCanaleIstanza(const std::string &cartellaProgramma, const std::string &cartellaRuntime,
                              unsigned long uid)
{
    const std::string k = chiave(cartellaProgramma);
    // The runtime folder is used only when it is absolute and esisteDir answers 1. Example:
    // "/run/user/1000" gives "/run/user/1000/fulcra-<key>.sock", 43 characters. A folder that is
    // missing, relative, or too long falls back to "fulcra-1000-<key>" for uid 1000.
    if (!cartellaRuntime.empty() && cartellaRuntime.front() == '/' && esisteDir(cartellaRuntime) == 1) {
        const std::string nome = conBarraFinale(cartellaRuntime) + "fulcra-" + k + ".sock";
        if (nome.size() <= kPercorsoSocketMassimo)
            return nome;
    }
    return "fulcra-" + std::to_string(uid) + "-" + k;
}

std::string messaggioConsegna(const std::string &documento)
{
    // The length counts bytes, not characters. Example: "/a.cmb" gives "FULCRA/1 6\n/a.cmb". An
    // empty document gives "FULCRA/1 0\n".
    return std::string(kIntestazione) + std::to_string(documento.size()) + "\n" + documento;
}

LetturaConsegna leggiMessaggioConsegna(std::string_view dati, std::string &documento)
{
    documento.clear();
    if (dati.size() > kMessaggioConsegnaMassimo)
        return LetturaConsegna::NonValida;
    // Only as many header bytes as have arrived are compared, so a partial "FUL" passes here and
    // ends as Incompleta below.
    const std::size_t confronto = std::min(dati.size(), kIntestazione.size());
    if (dati.substr(0, confronto) != kIntestazione.substr(0, confronto))
        return LetturaConsegna::NonValida;
    const auto aCapo = dati.find('\n');
    if (aCapo == std::string_view::npos) {
        // The length has at most 4 digits and comes whole before the line end.
        if (dati.size() > kIntestazione.size() + 4)
            return LetturaConsegna::NonValida;
        // When the input is no longer than the header, this loop does not run. Empty input is
        // therefore Incompleta.
        for (std::size_t i = kIntestazione.size(); i < dati.size(); ++i)
            if (dati[i] < '0' || dati[i] > '9')
                return LetturaConsegna::NonValida;
        return LetturaConsegna::Incompleta;
    }
    const std::string_view cifre = dati.substr(kIntestazione.size(), aCapo - kIntestazione.size());
    if (aCapo < kIntestazione.size() || cifre.empty() || cifre.size() > 4)
        return LetturaConsegna::NonValida;
    // There are one to four digits, so the declared length is at most 9999. "0017" reads as 17.
    std::size_t lunghezza = 0;
    for (const char c : cifre) {
        if (c < '0' || c > '9')
            return LetturaConsegna::NonValida;
        lunghezza = lunghezza * 10 + std::size_t(c - '0');
    }
    const std::string_view resto = dati.substr(aCapo + 1);
    // Header line plus body must fit in 8192 bytes. This is checked before waiting for the body,
    // so an oversized declared length is refused at once.
    if (aCapo + 1 + lunghezza > kMessaggioConsegnaMassimo)
        return LetturaConsegna::NonValida;
    if (resto.size() < lunghezza)
        return LetturaConsegna::Incompleta;
    // The body must end exactly at the declared length. A length of 0 gives Valida with an empty
    // documento.
    if (resto.size() > lunghezza || resto.find('\0') != std::string_view::npos)
        return LetturaConsegna::NonValida;
    documento = std::string(resto);
    return LetturaConsegna::Valida;
}

bool consegnaEseguibile(bool avviata, bool finestraModale, int comandiInCorso, bool salvataggioInCorso)
{
    // Any non-zero command count blocks the opening, a negative one included.
    return avviata && !finestraModale && comandiInCorso == 0 && !salvataggioInCorso;
}

bool canaleDellUtente(const std::string &percorso, unsigned long uid)
{
    // NonSeguire asks for the entry at the path itself, so a link there is not judged by its
    // target.
    const InfoVoce voce = infoVoce(percorso, Collegamenti::NonSeguire);
    return voce.socket() && voce.proprietario == uid;
}
