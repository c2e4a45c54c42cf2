#pragma once
// A one-line name input: the caller sets the caption, the prompt and the
// text with its maximum length, runs the dialog and reads the text after OK.

#include "base/gui/DialogoFulcra.h"

#include <memory>

namespace Ui { class TDlgInputNome; }
class QLabel;
class QLineEdit;

class TDlgInputNome : public DialogoFulcra
{
    Q_OBJECT
public:
    explicit TDlgInputNome(QWidget *owner = nullptr);
    ~TDlgInputNome() override;

    // Caption, prompt, initial text and maximum length in one call.
    void imposta(const QString &titolo, const QString &richiesta, const QString &testo, int lunghezzaMassima);
    QString testo() const;

    QLabel *Label1() const;
    QLineEdit *Edit1() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    std::unique_ptr<Ui::TDlgInputNome> ui;
};
