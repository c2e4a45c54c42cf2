/*
 * Builds the text lines of the job-information and About dialogs from the creation data and
 * version numbers, converts line ends between the window and the job's notes, and checks the
 * author and notes typed in the dialog. testiInfoLavoro passes the notes through aCapoLavoro
 * before testoPerCampo, so the notes are checked against their 1000-byte field with their "\r\n"
 * ends counted.
 */
#include "jobs/InfoLavoro.h"

#include "base/Messaggi.h"
#include "platform/Cp1252.h"
#include "platform/Formato.h"

std::string rigaUltimaModifica(const UltimoSalvataggio &s)
{
    if (s.giorno > 0)
        return formatta("%s: %d/%d/%d - %d:%02d:%02d", testoStringa(11056), s.giorno, s.mese, s.anno, s.ora,
                        s.minuto, s.secondo);
    if (s.giorno == 0)
        return testoStringa(11059);
    return {};
}

std::string rigaVersioneLavoro(const UltimoSalvataggio &s)
{
    if (s.giorno <= 0)
        return {};
    // A build below 2 shows only the date of the program file, with no version numbers.
    if (s.build < 2)
        return formatta("%s %u/%u/%u", testoStringa(11058), s.giornoFile, s.meseFile, s.annoFile);
    return formatta("%s %d.%d.%d  Build %d - %u/%u/%u", testoStringa(11057), s.major, s.minor, s.release, s.build,
                    s.giornoFile, s.meseFile, s.annoFile);
}

std::string rigaVersioneProgramma(int major, int minor, int release, int build, int giorno, int mese, int anno)
{
    return testoStringa(10281) +
           formatta(" %d.%d.%d  Build %d - %u/%u/%u", major, minor, release, build, giorno, mese, anno);
}

std::string aCapoFinestra(std::string_view testo)
{
    std::string out;
    out.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size(); ++i) {
        // Both "\r\n" and a lone "\r" become "\n": for example, "a\r\nb\rc" gives "a\nb\nc".
        if (testo[i] == '\r') {
            out += '\n';
            if (i + 1 < testo.size() && testo[i + 1] == '\n')
                ++i;
        } else {
            out += testo[i];
        }
    }
    return out;
}

std::string aCapoLavoro(std::string_view testo)
{
    // Normalising first keeps an existing "\r\n" from becoming "\r\r\n": "a\r\nb" goes to "a\nb",
    // then back to "a\r\nb".
    const std::string lf = aCapoFinestra(testo);
    std::string out;
    out.reserve(lf.size() + 16);
    for (char c : lf) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

namespace {
// A caption without its accelerator, to name a field in a message.
std::string senzaAcceleratore(std::string testo)
{
    // Only the first '&' is removed.
    const std::size_t e = testo.find('&');
    if (e != std::string::npos)
        testo.erase(e, 1);
    return testo;
}
} // namespace

bool testiInfoLavoro(std::string_view autoreUtf8, std::string_view noteUtf8, std::string &autore, std::string &note,
                     std::string &errore)
{
    std::string e;
    // On a refusal, the field's caption is put before the reason that testoPerCampo gives.
    if (!testoPerCampo(autoreUtf8, 100, autore, e)) {
        errore = senzaAcceleratore(testoStringa(11054)) + " " + e;
        return false;
    }
    if (!testoPerCampo(aCapoLavoro(noteUtf8), 1000, note, e)) {
        errore = senzaAcceleratore(testoStringa(11055)) + " " + e;
        return false;
    }
    return true;
}
