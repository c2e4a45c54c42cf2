#pragma once
// The load types of a job ("dati.tcd"), of the default library
// ("LibDefault.tcd") or of an archive file: a list in ID order.
//
// The job's own list knows the job's conditions (impostaCondizioniLavoro),
// so that renaming a load type renames the conditions' type names too;
// temporary lists made for archive files do not.

#include "model/GestElemArcBaseNew.h"
#include "model/TipoCondiz.h"

#include <string>
#include <string_view>
#include <vector>

class GestCondizioni2;

class GestTipoCondiz : public GestElemArcBaseNew
{
public:
    explicit GestTipoCondiz(ContestoLavoro &contesto);
    ~GestTipoCondiz() override;

    std::unique_ptr<ElemBase2> getNewPoint() override { return nuovoTipo(); }
    // A new load type of this list, not in it yet.
    std::unique_ptr<TipoCondiz> nuovoTipo() { return std::make_unique<TipoCondiz>(this); }
    // The most load types a list reads back (their IDs go up to
    // kIDMassimoFile), and so the largest file of load types the program
    // writes for a job, the library or an archive: a larger one is refused
    // unread.
    static constexpr std::int32_t kMassimoTipologie = kIDMassimoFile;
    static constexpr std::uintmax_t kDimensioneMassima =
        std::uintmax_t(kMassimoTipologie) * TipoCondiz::kDimensioneRecord;
    std::uintmax_t dimensioneMassimaFile() const override { return kDimensioneMassima; }
    std::string motivoFileTroppoGrande() const override;
    GrigliaTesti aggiornaGriglia() override;
    bool controllaEliminabile(const std::string &nome, bool rinomina, const std::string &nuovoNome) override;
    // The job's conditions that use a load type, by name; their type names
    // in list order, given back by the undo (only while their number is
    // the same).
    std::vector<std::string> assegnatiA(const std::string &nome) const override;
    std::vector<std::string> assegnazioni() const override;
    void ripristinaAssegnazioni(const std::vector<std::string> &assegnazioni) override;

    void impostaCondizioniLavoro(GestCondizioni2 *condizioni) { m_condizioni = condizioni; }
    GestCondizioni2 *condizioniLavoro() const { return m_condizioni; }

    ElementiLista<TipoCondiz> tipologie() const { return ElementiLista<TipoCondiz>(primo()); }
    TipoCondiz *cercaTipo(std::string_view nome) const { return static_cast<TipoCondiz *>(cercaNome(nome)); }
    TipoCondiz *tipoID(std::int32_t id) const { return static_cast<TipoCondiz *>(getElID(id)); }

    // The archive manager until at most one load type of each seismic kind
    // is left (error 20057 otherwise); its modal result. 0 without a manager.
    int inputTipologie(bool indietro);
    // Adds Ex, Ey, Ez, Etx and Ety where missing; the number added.
    int inserisciTipiSismici();
    // "name - description" of every load type in list order (UTF-8).
    std::vector<std::string> vociComboBox() const;
    // Name of the first load type of that kind, or none.
    const std::string *getNomeDaTipo(std::int32_t tipo) const;
    // ... whose name contains `testo` (case-sensitive); else getNomeDaTipo.
    const std::string *getNomeDaTipoENome(std::int32_t tipo, std::string_view testo) const;
    int contaTipo(std::int32_t tipo) const;
    // How many load types hold the name (without regard to case).
    int contaNome(std::string_view nome) const;

    // The sizes of the manager's grid for a font of `pixelFont` pixels and a
    // grid `larghezza` pixels wide.
    DimensioniGriglia dimensioniGriglia(int pixelFont, int larghezza) const;

private:
    GestCondizioni2 *m_condizioni = nullptr;
};
