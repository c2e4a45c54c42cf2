#pragma once
// The notice window: one line of text shown for a given time while the
// program waits (for instance "Salvataggio e backup effettuati." for half a
// second after a save). One instance lives for the whole run; the caller
// hides it afterwards.

#include "base/gui/DialogoFulcra.h"

#include <memory>

namespace Ui { class TDlgQuadro; }
class QLabel;

class TDlgQuadro : public DialogoFulcra
{
    Q_OBJECT
public:
    explicit TDlgQuadro(QWidget *owner = nullptr);
    ~TDlgQuadro() override;

    // A ready text, then mostraPer.
    void mostraTesto(const QString &testo, int millisecondi);
    // Sizes the window to its text (characters x the font's average width,
    // plus 100 pixels), shows it, paints it and waits; it stays shown.
    void mostraPer(int millisecondi);

    QLabel *Label1() const;

private:
    std::unique_ptr<Ui::TDlgQuadro> ui;
};
