/*
 * Fills dialog controls and menu actions from values and from the program's string table. Each
 * setter clears the tooltip so that hints appear only as status tips. The hint overloads call the
 * plain setter first and then add the hint. Radio groups are read and written through the same
 * list of direct-child radio buttons, so an index means the same item in both directions.
 */
#include "base/gui/ImpostaControlli.h"

#include "base/Messaggi.h"
#include "base/Suggerimenti.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
// String-table ids are narrowed to 16 bits before the lookup.
QString testoQ(int id) { return QString::fromStdString(testoStringa(static_cast<std::uint16_t>(id))); }
} // namespace

void impostaSuggerimento(QWidget *controllo, const QString &suggerimento)
{
    if (!controllo)
        return;
    controllo->setStatusTip(suggerimento);
    // Clearing the tooltip keeps the hint in the status bar only, not in a popup as well.
    controllo->setToolTip(QString());
}

void impostaEdit(QLineEdit *edit, const QString &testo, int lunghezzaMassima)
{
    if (!edit)
        return;
    // A limit of 0 or less means 32767. With a limit of 10 and a text of 15 characters, the limit
    // becomes 15 and the text is not cut.
    int limite = lunghezzaMassima > 0 ? lunghezzaMassima : 32767;
    if (testo.size() > limite)
        limite = static_cast<int>(testo.size());
    edit->setMaxLength(limite);
    edit->setText(testo);
    edit->setToolTip(QString());
}

void impostaEdit(QLineEdit *edit, const QString &suggerimento, const QString &testo, int lunghezzaMassima)
{
    impostaEdit(edit, testo, lunghezzaMassima);
    // An empty hint leaves any status tip set earlier in place.
    if (edit && !suggerimento.isEmpty())
        impostaSuggerimento(edit, suggerimento);
}

QList<QRadioButton *> vociRadioGroup(QGroupBox *gruppo)
{
    if (!gruppo)
        return {};
    // Only direct children count, so radio buttons inside a nested widget are not items of the
    // group.
    return gruppo->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
}

void impostaRadioGroup(QGroupBox *gruppo, int indice)
{
    const QList<QRadioButton *> voci = vociRadioGroup(gruppo);
    for (int i = 0; i < voci.size(); ++i) {
        // Without exclusivity for a moment, so that "no item" can be shown.
        voci[i]->setAutoExclusive(false);
        // An index of -1, or one past the end, leaves every item unchecked.
        voci[i]->setChecked(i == indice);
        // Exclusivity is turned back on for each button right after it is set, and turning it on
        // does not uncheck it.
        voci[i]->setAutoExclusive(true);
    }
    if (gruppo)
        gruppo->setToolTip(QString());
}

void impostaRadioGroup(QGroupBox *gruppo, const QString &suggerimento, int indice)
{
    impostaRadioGroup(gruppo, indice);
    if (gruppo && !suggerimento.isEmpty())
        impostaSuggerimento(gruppo, suggerimento);
}

int indiceRadioGroup(QGroupBox *gruppo)
{
    const QList<QRadioButton *> voci = vociRadioGroup(gruppo);
    for (int i = 0; i < voci.size(); ++i)
        if (voci[i]->isChecked())
            return i;
    return -1;
}

void impostaBottoniStandard(QAbstractButton *ok, QAbstractButton *annulla, QAbstractButton *aiuto)
{
    if (ok) {
        ok->setText(testoQ(10241));
        impostaSuggerimento(ok, testoQ(10242));
    }
    if (annulla) {
        annulla->setText(testoQ(10246));
        impostaSuggerimento(annulla, testoQ(10247));
    }
    if (aiuto) {
        aiuto->setText(QStringLiteral("&?"));
        impostaSuggerimento(aiuto, testoQ(10249));
    }
}

namespace {
void impostaUna(QAction *voce, const QString &testo, const std::string &suggerimento, int tag, bool mostra)
{
    if (!voce)
        return;
    // A hidden item is also disabled, and its text, hints and tag keep their previous values.
    if (!mostra) {
        voce->setVisible(false);
        voce->setEnabled(false);
        return;
    }
    voce->setText(testo);
    // The hint text is split into a long part and a short part by the suggerimento helpers.
    const QString lungo = QString::fromStdString(suggerimentoLungo(suggerimento));
    voce->setStatusTip(lungo);
    voce->setWhatsThis(lungo);
    const QString breve = QString::fromStdString(suggerimentoBreve(suggerimento));
    voce->setProperty("suggerimentoBreve", breve);
    // Shown by tool buttons only (menus show no tooltips).
    voce->setToolTip(breve);
    // The tag is stored here so that tagVoce can read it back.
    voce->setData(tag);
}
} // namespace

void impostaVoceMenu(int id, QAction *voce, QAction *gemella, int tag, bool mostra)
{
    const QString testo = mostra ? testoQ(id) : QString();
    // The hint has id + 1. When the item is not shown, neither string is looked up.
    const std::string suggerimento = mostra ? testoStringa(static_cast<std::uint16_t>(id + 1)) : std::string();
    impostaUna(voce, testo, suggerimento, tag, mostra);
    impostaUna(gemella, testo, suggerimento, tag, mostra);
}

void impostaVoce(int id, QAction *voce, int tag, bool mostra) { impostaVoceMenu(id, voce, nullptr, tag, mostra); }

// An action with no data holds an invalid QVariant, which converts to 0.
int tagVoce(const QAction *voce) { return voce ? voce->data().toInt() : 0; }
