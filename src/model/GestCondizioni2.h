#pragma once
// The load conditions of a job ("dati.cnd"), in ID order. Their order is the
// order of the coefficients of every combination, so they are read in the
// order of the file (the order they were written in, with their
// coefficients) and numbered 1..n (ID = position), and a job holds at most
// 50 of them.

#include "model/Condizione2.h"
#include "model/GestElemBase2.h"
#include "model/ParametriGenerazione.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DatiCombiGlob;
class GestTipoCondiz;

// One condition as the conditions editor hands it back: texts as the model
// keeps them (Windows-1252 bytes), flags 0 or 1, and the 0-based position
// the condition had in the list before the editor (-1 for a new one), so
// that a renamed or moved condition keeps its coefficients. Two are equal
// when their texts and flags are; where they came from does not count.
struct DatiCondizione
{
    std::string nome;
    std::string nomeTipo;
    std::string descrizione;
    std::uint8_t attiva = 1;
    std::uint8_t favSfav = 1;
    std::uint8_t cambioSegno = 0;
    int origine = -1;

    bool operator==(const DatiCondizione &o) const
    {
        return nome == o.nome && nomeTipo == o.nomeTipo && descrizione == o.descrizione && attiva == o.attiva &&
               favSfav == o.favSfav && cambioSegno == o.cambioSegno;
    }
};

class GestCondizioni2 : public GestElemBase2
{
public:
    static constexpr int kMassimoCondizioni = 50;

    GestCondizioni2(ContestoLavoro &contesto, GestTipoCondiz &tipologie);
    ~GestCondizioni2() override;

    std::unique_ptr<ElemBase2> getNewPoint() override { return nuovaCondizione(); }
    // A new condition of this list, not in it yet.
    std::unique_ptr<Condizione2> nuovaCondizione() { return std::make_unique<Condizione2>(this); }
    // Reads the records in the order of the file and renumbers them 1..n;
    // IDs that did not rise in the file are told (the file is kept aside
    // at its first overwrite). A record of an old version is converted
    // (convertite, the job marked modified) once the list takes it. More
    // than 50 conditions are refused as a whole: error 10345, an empty list
    // and the result 0. As for every list, the file of a list refused (or
    // unreadable) at the last read is left untouched at save while the list
    // is still empty, so that saving does not wipe what the user could not
    // open.
    int leggiStreamNew(RecordReader *stream) override;
    void svuotaLista() override;
    // The largest file the program writes: 50 conditions of the current
    // version. A file up to 64 KiB larger is still read, so that a full
    // file whose tail a crash filled with zeros keeps its conditions (the
    // tail is told as damage); a larger one is refused unread.
    static constexpr std::uintmax_t kDimensioneMassima =
        std::uintmax_t(kMassimoCondizioni) * Condizione2::kDimensioneRecord;
    static constexpr std::uintmax_t kCodaDanneggiata = 64 * 1024;
    std::uintmax_t dimensioneMassimaFile() const override { return kDimensioneMassima + kCodaDanneggiata; }
    std::string motivoFileTroppoGrande() const override;
    // Was the job's file refused or unreadable at the last read (and not
    // written since)?
    bool fileRifiutato() const
    {
        const StatoFile s = statoFile(percorsoFile());
        return s == StatoFile::rifiutato || s == StatoFile::illeggibile;
    }

    // The conditions editor lives in the GUI layer, which installs it on
    // the job's list: (list, out conditions) -> true on OK, with the
    // conditions of its grid in grid order. Without one inputCondizioni
    // opens nothing.
    using EditorCondizioni = std::function<bool(GestCondizioni2 &, std::vector<DatiCondizione> &)>;
    void impostaEditorCondizioni(EditorCondizioni e) { m_editor = std::move(e); }
    bool haEditorCondizioni() const { return bool(m_editor); }

    // The job's combination lists, re-aligned whenever the conditions change.
    void impostaCombinazioniLavoro(DatiCombiGlob *combinazioni) { m_combinazioni = combinazioni; }

    // Runs the conditions editor on this list. Without load types it shows
    // error 20055 and opens nothing. The types are resolved before and
    // after; on OK the list takes the editor's conditions
    // (sostituisciCondizioni).
    void inputCondizioni();
    // The conditions as they stand, in list order (each with its own
    // position as origin).
    std::vector<DatiCondizione> datiCondizioni() const;
    // Rebuilds the list from `nuove`: IDs 1..n in their order, descriptions
    // cut to 50 bytes, no resolved type. When anything differs from before
    // (number, or at some position name, type name, description or a flag,
    // compared exactly), the job is marked modified, warning 20029 is shown
    // when the job holds any combination, and every combination list of the
    // job moves its coefficients to the conditions' new positions; then the
    // result is true. A condition takes the coefficients of its origin
    // (renamed or moved, it keeps them); one without an origin those of an
    // old condition of exactly its name that no other took, else 0. When coefficients other than 0 of conditions
    // that are gone were dropped, the warning names the lists that lost
    // them. The contemporaneity matrix and the characteristic values move
    // the same way (see posizioniContemporaneita, posizioniValori). More than 50 conditions are refused (error
    // 10345): nothing changes.
    bool sostituisciCondizioni(const std::vector<DatiCondizione> &nuove);

    // The contemporaneity matrix file ("indiceCont.din") goes by condition
    // position and is written by the generation, and with the job once the
    // conditions changed: after the conditions moved, for each position of the list the position its
    // entries hold in that file (-1: a new condition, none yet). Empty while
    // the file's positions are the list's. Read the file through it until
    // the file is written again by the current positions; then
    // contemporaneitaAllineata. Reading or emptying the list starts again.
    const std::vector<int> &posizioniContemporaneita() const { return m_posizioniContemporaneita; }
    void contemporaneitaAllineata() { m_posizioniContemporaneita.clear(); }
    // A matrix chosen by a generation while the conditions differ from the
    // saved ones goes by the list's positions, not the file's: it waits
    // here, in place of the file, and is written with the job, so that a
    // job closed without saving keeps a file that fits its saved
    // conditions. Setting it makes the list's positions the matrix's
    // (contemporaneitaAllineata); reading or emptying the list, or the
    // job's save (matriceSalvata), drops it.
    void impostaMatriceInAttesa(const MatriceContemporaneita &m)
    {
        m_matriceInAttesa = m;
        m_inAttesa = true;
        contemporaneitaAllineata();
    }
    const MatriceContemporaneita *matriceInAttesa() const { return m_inAttesa ? &m_matriceInAttesa : nullptr; }
    void matriceSalvata()
    {
        m_inAttesa = false;
        contemporaneitaAllineata();
    }

    // The characteristic values ("current.krt") go by condition position
    // too, and follow the conditions the same way: for each position of the
    // list the position its values hold in their source (-1: none), empty
    // while the positions agree. Their source is the values the dialog
    // accepted, waiting here (the file's bytes, by the list's positions at
    // that time) to be written with the job, else the file. Reading or
    // emptying the list, or the job's save (valoriSalvati), drops both.
    const std::vector<int> &posizioniValori() const { return m_posizioniValori; }
    void impostaValoriInAttesa(std::string dati)
    {
        m_valoriInAttesa = std::move(dati);
        m_valoriAttesi = true;
        m_posizioniValori.clear();
    }
    const std::string *valoriInAttesa() const { return m_valoriAttesi ? &m_valoriInAttesa : nullptr; }
    void valoriSalvati()
    {
        m_valoriAttesi = false;
        m_valoriInAttesa.clear();
        m_posizioniValori.clear();
    }
    // What else the job keeps by condition position: given the 0-based
    // positions (before the change) of the conditions that went and the
    // names they had, the text that tells the user what of theirs went
    // with them (empty: nothing). sostituisciCondizioni adds it to its
    // warning.
    using AvvisoEliminate =
        std::function<std::string(const std::vector<int> &eliminate, const std::vector<std::string> &nomi)>;
    void impostaAvvisoEliminate(AvvisoEliminate a) { m_avvisoEliminate = std::move(a); }

    GestTipoCondiz &tipologie() const { return m_tipologie; }
    ElementiLista<Condizione2> condizioni() const { return ElementiLista<Condizione2>(primo()); }
    Condizione2 *condizioneID(std::int32_t id) const { return static_cast<Condizione2 *>(getElID(id)); }
    std::vector<std::string> nomi() const;

    // 1 every type resolved (or the untitled job), 0 some type name names no
    // load type (error 20053 for the first one) or names more than one (the
    // condition stays without a type; told for the first one).
    int assegnaTipologie();
    std::int32_t getTipo(std::int32_t id) const;
    int numCondizioniSismiche() const;
    int numCondizioniNonSismiche() const;
    // 1-based positions of the (last) conditions of kind Ex, Etx, Ey, Ety; 0 none.
    void indiciSisma(int &ex, int &etx, int &ey, int &ety);
    int indiceSismaVerticale();
    bool esistonoTorsioni() const;
    // Does the condition at 0-based position `indice` stay out of the
    // combinations of that list code?
    bool escludiDaCombinazione(int indice, std::int32_t codiceLista) const;
    bool controllaEliminabile(const std::string &, bool, const std::string &) const { return true; }
    // Empties the list (a new job): no file is held back any more.
    void eliminaTutte()
    {
        eliminaTutti();
        dimenticaStatiFile();
        m_posizioniContemporaneita.clear();
        m_inAttesa = false;
        valoriSalvati();
    }

    // The type name and flags of a condition of an old record (up to
    // version 126) from its old type code.
    void convertiTipoVecchio(Condizione2 &c, std::int32_t codice) const;

    // Did the last reading of the list convert a record of a version below
    // 127? The caller warns (10430) then.
    bool convertite() const { return m_convertite; }

private:
    bool qualcunaSenzaTipo() const;
    int posizioneUltimoTipo(std::int32_t tipo) const;

    GestTipoCondiz &m_tipologie;
    DatiCombiGlob *m_combinazioni = nullptr;
    std::vector<int> m_posizioniContemporaneita;
    MatriceContemporaneita m_matriceInAttesa{};
    bool m_inAttesa = false;
    std::vector<int> m_posizioniValori;
    std::string m_valoriInAttesa;
    bool m_valoriAttesi = false;
    AvvisoEliminate m_avvisoEliminate;
    EditorCondizioni m_editor;
    bool m_convertite = false;
};
