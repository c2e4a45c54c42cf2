#pragma once
// A list of archive elements: the list sorted by name unless the derived
// class says otherwise, the texts its manager dialog shows, and the undo
// copy "ArchivioPrec.<ext>" in the work folder.
//
// The manager dialog and the one-element editor live in the GUI layer,
// which installs them on the job's archive; without them the operations
// that would open them return 0 and change nothing.

#include "model/ElemArcBaseNew.h"
#include "model/GestElemBase2.h"
#include "platform/GrigliaTesti.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GestElemArcBaseNew : public GestElemBase2
{
public:
    // (archive, back button shown, file buttons hidden, flag) -> modal result.
    using GestoreArchivio = std::function<int(GestElemArcBaseNew &, bool, bool, int)>;
    // (element, name in/out, name editable) -> modal result.
    using EditorElemento = std::function<int(ElemArcBaseNew &, std::string &, bool)>;
    void impostaGestoreArchivio(GestoreArchivio g) { m_gestore = std::move(g); }
    void impostaEditorElemento(EditorElemento e) { m_editore = std::move(e); }
    const EditorElemento &editorElemento() const { return m_editore; }
    bool haGestoreArchivio() const { return bool(m_gestore); }
    // A list made for a while in place of this one (an archive file read
    // for an import) opens the same dialogs.
    void prendiEditoriDa(const GestElemArcBaseNew &altro)
    {
        m_gestore = altro.m_gestore;
        m_editore = altro.m_editore;
    }

    // The longest name the manager keeps as its current one.
    static constexpr std::size_t kLunghezzaNomeCorrente = 31;

    explicit GestElemArcBaseNew(ContestoLavoro &contesto);

    // The manager dialog on this archive; its modal result.
    int inputArchivio(bool indietro, bool nascondiFile, int flag);
    // "<work folder>ArchivioPrec.<ext>": 1 written, 0 not (message 10317).
    int salvaArchivioPrec();
    // -1 when there is no undo copy (the archive is left as it is), else the
    // result of reading it.
    int ripristinaArchivioPrec();
    std::string percorsoArchivioPrec() const;

    // The manager's grid: the list is renumbered first.
    virtual GrigliaTesti aggiornaGriglia() = 0;
    // May the element of that name be deleted (rinomina false) or renamed to
    // nuovoNome (rinomina true)?
    virtual bool controllaEliminabile(const std::string &nome, bool rinomina, const std::string &nuovoNome) = 0;

    // The elements of other lists that name an element of this archive
    // (renaming the element renames them too). The names of those that use
    // the element `nome`; none for an archive that no one names.
    virtual std::vector<std::string> assegnatiA(const std::string &nome) const;
    // What those elements name, in their order, so that the manager's undo
    // can give it back together with the archive.
    virtual std::vector<std::string> assegnazioni() const;
    virtual void ripristinaAssegnazioni(const std::vector<std::string> &assegnazioni);

    // What the manager dialog shows of this archive: its help page, its
    // titles, the text of its New button and the section that keeps its
    // geometry.
    int contestoAiuto() const { return m_contestoAiuto; }
    const std::string &nomeArchivio() const { return m_nomeArchivio; }
    const std::string &nomeArchivio2() const { return m_nomeArchivio2; }
    const std::string &testoNuovo() const { return m_testoNuovo; }
    const std::string &sezioneFinestra() const { return m_sezioneFinestra; }

    // The name of the element the manager works on (selected again when
    // its grid is filled): at most kLunghezzaNomeCorrente bytes.
    const std::string &nomeCorrente() const { return m_nomeCorrente; }
    void impostaNomeCorrente(std::string_view nome) { m_nomeCorrente.assign(nome.substr(0, kLunghezzaNomeCorrente)); }

protected:
    void impostaTestiArchivio(int contestoAiuto, std::string nomeArchivio, std::string nomeArchivio2,
                              std::string testoNuovo, std::string sezioneFinestra)
    {
        m_contestoAiuto = contestoAiuto;
        m_nomeArchivio = std::move(nomeArchivio);
        m_nomeArchivio2 = std::move(nomeArchivio2);
        m_testoNuovo = std::move(testoNuovo);
        m_sezioneFinestra = std::move(sezioneFinestra);
    }

private:
    GestoreArchivio m_gestore;
    EditorElemento m_editore;
    int m_contestoAiuto = 0;
    std::string m_nomeArchivio;
    std::string m_nomeArchivio2;
    std::string m_testoNuovo;
    std::string m_sezioneFinestra;
    std::string m_nomeCorrente;
};
