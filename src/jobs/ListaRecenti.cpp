/*
 * Keeps recent job paths newest first. aggiorna edits them, codifica and decodifica map them to
 * the file's bytes, and leggi and scrivi move those bytes to and from the program folder. The menu
 * and title helpers read the list together with the open document's path.
 */
#include "jobs/ListaRecenti.h"

#include "base/Messaggi.h"
#include "base/Percorsi.h"
#include "base/VersioneProgramma.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"

#include <algorithm>

namespace {

const char *kFileLista = "List_Prec.cm2";

bool presente(const std::string &path) { return !path.empty() && esiste(path, Collegamenti::Segui); }

// Only ASCII capitals are lowered; every other byte must match exactly.
char minuscola(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 0x20) : c; }

} // namespace

bool nomeSenzanome(std::string_view nome)
{
    // Sizes are compared first, so std::equal never reads past either text.
    const std::string senzanome = testoStringa(10574);
    return nome.size() == senzanome.size() &&
           std::equal(nome.begin(), nome.end(), senzanome.begin(),
                      [](char a, char b) { return minuscola(a) == minuscola(b); });
}

bool percorsoSenzanome(std::string_view percorso) { return nomeSenzanome(estraiNome(percorso)); }

int ListaRecenti::aggiorna(const std::string &percorso, int modo)
{
    // A path of 255 bytes or more is refused, so every entry fits a 256-byte record along with its
    // terminator.
    if (percorsoSenzanome(percorso) || percorso.empty() || percorso.size() > kMaxPercorsoRecente)
        return 0;
    const auto trovato = std::find(m_voci.begin(), m_voci.end(), percorso);
    if (modo == 1) {
        if (trovato != m_voci.end())
            m_voci.erase(trovato);
        m_voci.insert(m_voci.begin(), percorso);
        // Eleven entries plus one inserted make twelve, and the oldest goes.
        if (m_voci.size() > std::size_t(kMaxRecenti))
            m_voci.resize(kMaxRecenti);
    } else if (modo == 0 && trovato != m_voci.end()) {
        m_voci.erase(trovato);
    }
    // A later entry equal to an earlier one goes.
    std::vector<std::string> uniche;
    // This runs for every mode, and also removes duplicates that decodifica may have loaded.
    for (const auto &v : m_voci)
        if (std::find(uniche.begin(), uniche.end(), v) == uniche.end())
            uniche.push_back(v);
    m_voci = std::move(uniche);
    return 1;
}

std::string ListaRecenti::voce(int n) const
{
    return (n >= 1 && n <= numRecenti()) ? m_voci[std::size_t(n - 1)] : std::string();
}

std::string ListaRecenti::codifica() const
{
    RecordWriter w;
    std::vector<const std::string *> scritte;
    // Long entries are left out before the count is written, so the count matches the records that
    // follow.
    for (const auto &v : m_voci)
        if (v.size() < kRecordRecente)
            scritte.push_back(&v);
    w.int16(std::int16_t(scritte.size()));
    for (const std::string *v : scritte)
        w.text(*v, kRecordRecente);
    return w.data();
}

void ListaRecenti::decodifica(std::string_view dati)
{
    m_voci.clear();
    RecordReader r(dati);
    const int n = r.int16();
    // A count of 0, a negative one or one past eleven leaves the list empty.
    if (!r.ok() || n < 1 || n > kMaxRecenti)
        return;
    for (int i = 0; i < n; ++i) {
        std::string percorso = r.text(kRecordRecente);
        if (!r.ok())
            break;
        if (presente(percorso))
            m_voci.push_back(std::move(percorso));
    }
}

void ListaRecenti::leggi(const std::string &cartellaProgramma)
{
    std::string dati;
    // On failure the buffer is cleared, so a partial read is never decoded.
    if (!readWholeFile(cartellaProgramma + kFileLista, dati, nullptr, 1 << 16))
        dati.clear();
    decodifica(dati);
}

bool ListaRecenti::scrivi(const std::string &cartellaProgramma) const
{
    return scriviFileSicuro(cartellaProgramma + kFileLista, codifica());
}

std::string testoPerMenu(std::string_view testo)
{
    std::string s;
    for (char c : testo) {
        // "A&B" becomes "A&&B", which the menu shows as A&B.
        if (c == '&')
            s += '&';
        s += c;
    }
    return s;
}

std::array<VoceRiapri, kMaxRecenti> vociMenuRiapri(const ListaRecenti &lista, const std::string &percorsoDocumento)
{
    std::array<VoceRiapri, kMaxRecenti> voci;
    // Tags are set for all items, hidden ones too, so item j always opens entry j + 1.
    for (int j = 0; j < kMaxRecenti; ++j)
        voci[std::size_t(j)].tag = j + 1;
    int h = 0;
    for (int j = 0; j < lista.numRecenti(); ++j) {
        const std::string &percorso = lista.voci()[std::size_t(j)];
        // With A, B (open), C: item 1 reads "&1) A", item 2 stays hidden, and item 3 reads "&2)
        // C".
        if (percorso == percorsoDocumento)
            continue;
        if (++h > kMaxVociRiapri)
            break;
        VoceRiapri &v = voci[std::size_t(j)];
        v.testo = formatta("&%d) %s", h, testoPerMenu(percorso));
        v.visibile = true;
        v.abilitata = true;
    }
    return voci;
}

std::string titoloFinestra(std::string_view nomeBreve, const std::string &percorsoDocumento, bool senzaNome)
{
    // Qt reads "[*]" as the place of the unsaved-changes mark; one written
    // in a name or a folder is doubled so that it shows as it is.
    const auto letterale = [](std::string testo) {
        // The search resumes past both copies (i + 6), so "a[*]b" becomes "a[*][*]b" and the loop
        // ends.
        for (std::size_t i = testo.find("[*]"); i != std::string::npos; i = testo.find("[*]", i + 6))
            testo.insert(i, "[*]");
        return testo;
    };
    std::string programma(nomeBreve);
    for (char &c : programma)
        if (c >= 'a' && c <= 'z')
            c = char(c - 0x20);
    leggiVersioneProgramma();
    const VersioneProgramma &v = versioneProgramma();
    programma = formatta("%s - Ver. %d.%d", programma, v.major, v.minor);
    const std::string nome = letterale(estraiNome(percorsoDocumento));
    // The untitled job lives in the program's own folder: its path tells
    // the user nothing.
    if (senzaNome)
        return formatta("%s[*] - %s", nome, programma);
    std::string cartella = estraiPercorso(percorsoDocumento);
    // A trailing slash goes but a lone "/" stays: "/home/u/" gives "/home/u".
    if (cartella.size() > 1 && cartella.back() == '/')
        cartella.pop_back();
    return formatta("%s[*] (%s) - %s", nome, letterale(cartella), programma);
}
