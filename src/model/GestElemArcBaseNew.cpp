/*
 * Runs an archive element's editor and the archive's manager dialog through the callbacks the
 * archive holds, and keeps an undo copy of the archive in the work folder. Each callback is copied
 * before it is called, so replacing it during the call leaves the running one alive. Without a
 * callback, the editor reports through errVirtual and the manager returns 0. The undo copy is
 * written and read with the list's own file routines.
 */
#include "model/GestElemArcBaseNew.h"

#include "base/ContestoLavoro.h"
#include "model/ErrVirtual.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"

int ElemArcBaseNew::impostaValoriDefault() { return errVirtual("inputPropElemento"); }

int ElemArcBaseNew::inputPropElemento(int, std::string &nome, bool nomeModificabile)
{
    // The editor installed on the element's own archive.
    const auto *archivio = dynamic_cast<const GestElemArcBaseNew *>(lista());
    // The editor comes from the archive that holds this element. An element outside a
    // GestElemArcBaseNew, or one whose archive has no editor, gets 1 after the errVirtual report.
    if (archivio && archivio->editorElemento()) {
        // A copy: the editor may install another while it runs.
        const GestElemArcBaseNew::EditorElemento editor = archivio->editorElemento();
        return editor(*this, nome, nomeModificabile);
    }
    errVirtual("inputPropElemento");
    return 1;
}

GestElemArcBaseNew::GestElemArcBaseNew(ContestoLavoro &contesto) : GestElemBase2(contesto)
{
    // Archive elements are placed by name, so insertEl goes through insertElNome, which gives IDs
    // from the count rather than from position.
    setOrdinataPerNome(true);
}

int GestElemArcBaseNew::inputArchivio(bool indietro, bool nascondiFile, int flag)
{
    // No manager is installed: nothing opens and the result is 0.
    if (!m_gestore)
        return 0;
    const GestoreArchivio gestore = m_gestore;
    return gestore(*this, indietro, nascondiFile, flag);
}

std::string GestElemArcBaseNew::percorsoArchivioPrec() const
{
    // No separator is added between folder and name. For example, work folder "C:\job\" with
    // extension "mat" gives "C:\job\ArchivioPrec.mat".
    return formatta("%s%s.%s", contesto().cartellaLavoro(), "ArchivioPrec", estensione());
}

int GestElemArcBaseNew::salvaArchivioPrec()
{
    const std::string p = percorsoArchivioPrec();
    return scriviFileNew(p);
}

int GestElemArcBaseNew::ripristinaArchivioPrec()
{
    const std::string p = percorsoArchivioPrec();
    // Without an undo copy the archive is left as it stands; links are followed, so a link to the
    // copy counts.
    if (!esiste(p, Collegamenti::Segui))
        return -1;
    return leggiFileNew(p);
}

std::vector<std::string> GestElemArcBaseNew::assegnatiA(const std::string &) const { return {}; }
std::vector<std::string> GestElemArcBaseNew::assegnazioni() const { return {}; }
void GestElemArcBaseNew::ripristinaAssegnazioni(const std::vector<std::string> &) {}
