#pragma once
// Filling and reading the controls of a dialog the same way everywhere.
// Hints become status tips, shown in the main window's status bar; no
// setter leaves a tooltip on a dialog's control (the commands' tool buttons
// show the short part of their hint).
//
// A radio group is a QGroupBox whose radio buttons are its direct
// children, in the order of its items.

#include <QList>
#include <QString>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// The status-bar hint of a control; the tooltip is cleared.
void impostaSuggerimento(QWidget *controllo, const QString &suggerimento);

// Text and maximum length (0 or less: no limit). A text longer than the
// limit is shown whole: the limit grows to fit it rather than cut a value.
void impostaEdit(QLineEdit *edit, const QString &testo, int lunghezzaMassima);
// The same; the hint is set only when it is not empty.
void impostaEdit(QLineEdit *edit, const QString &suggerimento, const QString &testo, int lunghezzaMassima);

// The items of a radio group, in order.
QList<QRadioButton *> vociRadioGroup(QGroupBox *gruppo);
// Selects item `indice` (none when out of range).
void impostaRadioGroup(QGroupBox *gruppo, int indice);
// The same; the hint is set only when it is not empty.
void impostaRadioGroup(QGroupBox *gruppo, const QString &suggerimento, int indice);
// The selected item, -1 when none.
int indiceRadioGroup(QGroupBox *gruppo);

// Captions and hints of the standard buttons: "OK" (10241), "&Annulla"
// (10246), "&?" with hints 10242, 10247, 10249. Any may be null.
void impostaBottoniStandard(QAbstractButton *ok, QAbstractButton *annulla, QAbstractButton *aiuto);

// A menu item and its twin (a toolbar action or a second menu item; either
// may be null): shown, both get the caption of `id`, the hint of `id` + 1
// (its long part as status tip and "What's this", its short part as the
// tooltip of a tool button and in the property "suggerimentoBreve") and the
// Tag in data(); not shown, both
// are hidden and disabled.
void impostaVoceMenu(int id, QAction *voce, QAction *gemella, int tag, bool mostra);
// The same for one item.
void impostaVoce(int id, QAction *voce, int tag, bool mostra);
// The Tag of an item (data()), 0 when it has none.
int tagVoce(const QAction *voce);
