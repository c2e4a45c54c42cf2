/*
 * Keeps the open job's folders, name and unsaved-changes state. Folders are stored with a trailing
 * "/" so that file names join by plain concatenation, as fileMarcatore and nomeFileLavoro do. The
 * dirty state is a flag plus a marker file in the work folder: setDirty creates the file, isDirty
 * also counts an existing file as dirty, and clearDirty removes it. modificatoCambiato fires only
 * when the flag actually flips.
 */
#include "base/ContestoLavoro.h"

#include "base/Messaggi.h"
#include "platform/FileSistema.h"

namespace {
// A folder as the context keeps it: ending in "/", or empty (none).
std::string cartellaConBarra(std::string_view cartella)
{
    std::string s(cartella);
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}
} // namespace

void ContestoLavoro::impostaCartellaProgramma(std::string_view cartella)
{
    m_cartellaProgramma = cartellaConBarra(cartella);
}

void ContestoLavoro::impostaCartellaLavoro(std::string_view cartella) { m_cartellaLavoro = cartellaConBarra(cartella); }

void ContestoLavoro::impostaCartellaLibreria(std::string_view cartella)
{
    m_cartellaLibreria = cartellaConBarra(cartella);
}

std::string ContestoLavoro::fileMarcatore() const
{
    return m_cartellaLavoro + "isdirty.cm2";
}

void ContestoLavoro::impostaModificato(bool modificato)
{
    // Returning on an unchanged value keeps repeated setDirty calls from notifying the window
    // again.
    if (m_modificato == modificato)
        return;
    m_modificato = modificato;
    modificatoCambiato(modificato);
}

void ContestoLavoro::setDirty()
{
    impostaModificato(true);
    const std::string path = fileMarcatore();
    // A successful creation re-arms the report, so consecutive failures show message 10317 once,
    // and a failure after a success shows it again.
    if (creaFileVuoto(path)) {
        m_marcatoreSegnalato = false;
    } else if (!m_marcatoreSegnalato) {
        m_marcatoreSegnalato = true;
        msgErroreId(10317, path);
    }
}

bool ContestoLavoro::isDirty()
{
    // With no work folder the marker name would be a bare relative "isdirty.cm2", so it is not
    // checked; a marker that already exists sets the flag.
    if (!m_cartellaLavoro.empty() && esiste(fileMarcatore(), Collegamenti::Segui))
        impostaModificato(true);
    return m_modificato;
}

void ContestoLavoro::clearDirty()
{
    rimuoviFile(fileMarcatore());
    impostaModificato(false);
    m_marcatoreSegnalato = false;
}

bool ContestoLavoro::lavoroSenzaNome() const
{
    // The untitled job's name in any letter case.
    const std::string senzaNome = testoStringa(10574);
    if (m_nomeLavoro.size() != senzaNome.size())
        return false;
    for (std::size_t i = 0; i < senzaNome.size(); ++i) {
        char a = m_nomeLavoro[i], b = senzaNome[i];
        // The folding covers ASCII only: any other byte, UTF-8 included, must match exactly.
        if (a >= 'A' && a <= 'Z')
            a = char(a + 0x20);
        if (b >= 'A' && b <= 'Z')
            b = char(b + 0x20);
        if (a != b)
            return false;
    }
    return true;
}

std::string ContestoLavoro::nomeFileLavoro(std::string_view nome, int n) const
{
    std::string s = m_cartellaLavoro;
    s += nome;
    if (n >= 0)
        s += std::to_string(n);
    return s;
}
