#pragma once
// The calculation report of a job: method and code, the load types with
// their factors, the load conditions, the coefficients of every
// combination list and, from the two files the characteristic-values
// dialogs leave in the work folder ("current.krt", "combapplicate.int"),
// the characteristic values and the combinations applied to them. It is
// written as "Relaz.rtf" in the work folder through FileRtf and then
// opened with the configured editor.
//
// Everything is read from the open job (LavoroAperto) at the
// moment the report is written; nothing is kept between reports. The only
// change to the job is the load types renumbered 1..n in list order, which
// does not mark the job modified. Which combination lists a report shows
// is chosen per report (ListeRelazione); the lists left out stay in the
// job as they are.

#include "report/OutputBase.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct CombinazioniApplicate;
class FileRtf;
class GestCombinazioni2;
class LavoroAperto;
struct ValoriCaratteristici;

// Which of the job's six combination lists a report shows, by their index
// in DatiCombiGlob (DatiCombiGlob::Lista): their coefficient tables and
// their blocks of applied combinations. A report whose chosen lists hold no
// combination leaves out the coefficients, the characteristic values and
// the applied combinations, as it does for a job without combinations.
class ListeRelazione
{
public:
    // All six: the report command.
    static ListeRelazione tutte() { return ListeRelazione(0x3Fu); }
    // Only those named.
    static ListeRelazione sole(std::initializer_list<int> liste);
    bool contiene(int lista) const { return lista >= 0 && lista < 6 && ((m_bit >> lista) & 1u) != 0; }

private:
    explicit ListeRelazione(unsigned bit) : m_bit(bit) {}
    unsigned m_bit;
};

class OutComb : public OutputBase
{
public:
    // Kinds of report: 0 "Relaz.rtf"; any other the same document as "Ris.rtf".
    enum : int { RELAZIONE = 0, RISULTATI = 1 };
    // Blocks of the coefficient tables: combinations side by side.
    static constexpr int kCombinazioniPerBlocco = 19;
    // Label tokens shown in the headers of the value tables.
    static constexpr std::size_t kMassimoEtichette = 100;

    explicit OutComb(LavoroAperto &formPrincipale);
    ~OutComb() override;

    // Writes the report and opens it: with editor kind 3 the desktop's
    // application for RTF, otherwise the editor of the options (which
    // reports a missing editor or file). Nothing is opened when the file
    // could not be written (the writer has told why).
    void stampaRelazione(ListeRelazione liste = ListeRelazione::tutte());
    // What the title block's software line names (FileRtf::impostaSoftware):
    // the maker's web host, empty when none is configured, and the
    // program's name and version. Kept for every report after.
    void impostaSoftware(std::string hostWeb, std::string programma);
    // Builds the report and saves it: 1 written; 0 not written (error
    // 10317 with the path, or the user chose not to write a large report;
    // the previous file is as it was).
    int scriviRtf(int tipo) override { return scriviRtf(tipo, ListeRelazione::tutte()); }
    int scriviRtf(int tipo, ListeRelazione liste);
    // "<work folder>Relaz.rtf" (kind 0) or "<work folder>Ris.rtf".
    std::string percorsoRelazione(int tipo) const;

    // How large the report will be: the combinations of the lists, the
    // size of the file and its pages as a word processor lays them out.
    // The report is composed as it will be written (FileRtf::avviaStima):
    // the same sections, titles, blocks of columns and pieces of rows, with
    // the texts of its large tables measured and counted on samples of
    // their rows and blocks, and nothing written.
    struct StimaRelazione
    {
        long combinazioni = 0;
        double megabyte = 0;
        std::uint64_t byte = 0;
        long pagine = 0;
    };
    StimaRelazione stimaRelazione(ListeRelazione liste = ListeRelazione::tutte());
    // Above this many combinations the user is told how large the report
    // will be and chooses whether to write it.
    static constexpr long kSogliaDomanda = 5000;
    // Asks the user, for a report of more than kSogliaDomanda combinations,
    // whether to write it: true to go on.
    bool confermaDimensione(ListeRelazione liste = ListeRelazione::tutte());

    // Builds the whole report into `rtf` as the options' section switches
    // say, without saving it.
    void componi(FileRtf &rtf, ListeRelazione liste = ListeRelazione::tutte());

    // ---- sections, each appended to the open document ----
    void stampaTipologie(FileRtf &rtf);
    void stampaCondizioni(FileRtf &rtf);
    void stampaCoefficienti(FileRtf &rtf, ListeRelazione liste = ListeRelazione::tutte());
    // `torsioneNeiCoeff`: Etx and Ety have coefficients in the lists.
    void stampaCoeffLista(FileRtf &rtf, const GestCombinazioni2 &lista, bool torsioneNeiCoeff);
    void stampaValoriCaratt(FileRtf &rtf, const ValoriCaratteristici &valori);
    void stampaApplicate(FileRtf &rtf, const ValoriCaratteristici &valori,
                         ListeRelazione liste = ListeRelazione::tutte());
    void stampaTabellaApplicate(FileRtf &rtf, const CombinazioniApplicate &applicate, std::size_t blocco,
                                int decimali, const std::vector<std::string> &etichette, const std::string &titolo);

    // The label tokens of a characteristic-values file (Windows-1252):
    // blanks, commas and semicolons separate them; the first 100, UTF-8.
    static std::vector<std::string> etichetteRelazione(const std::string &etichette);
    // A coefficient as the tables show it: "%.2f", or "0" for 0. The
    // report's numbers are centred in narrow columns of a proportional
    // font, so they carry no padding blanks.
    static std::string testoCoefficiente(double c);

private:
    // The combinations of the lists a report shows.
    long contaCombinazioni(ListeRelazione liste) const;
    // The job's characteristic values as they stand (editors/ValoriLavoro.h:
    // those accepted and not yet saved, else "current.krt", by the
    // conditions' current positions): false when there are none (silently)
    // or the file is not valid (a warning says so, once per report).
    bool leggiValoriCorrenti(ValoriCaratteristici &valori);
    // Does a condition of this load kind stay out of a list's table? Etx
    // and Ety do when the job's combinations give them no coefficients.
    bool condizioneEsclusa(std::int32_t tipoCarico, std::int32_t codiceLista, bool torsioneNeiCoeff) const;
    // Do the applied combinations of "combapplicate.int" belong to the job
    // as it stands (the origin beside them matches its lists, conditions,
    // values, method, variant and torsion mode)? When they do not, or their
    // origin is unknown, the report says why in their place, and so does a
    // warning: false.
    bool applicateAttuali(FileRtf &rtf, const std::string &percorso, const ValoriCaratteristici &valori);

    LavoroAperto &m_form;
    // Composing for an estimate: the warnings wait for the report itself.
    bool m_stima = false;
    std::string m_hostWeb;
    std::string m_programma;
};
