#pragma once
// The error report window: the reported text, what kind of error it is, and
// a button that mails the report to the maker.

#include "base/gui/DialogoFulcra.h"

#include <memory>

namespace Ui { class TDlgSegnErrore; }

class TDlgSegnErrore : public DialogoFulcra
{
    Q_OBJECT
public:
    TDlgSegnErrore(QWidget *owner, int tipo, const QString &testo);
    ~TDlgSegnErrore() override;

    // The link the mail button opens.
    QString linkMail() const;

private slots:
    void ButtonSegnalaClick();

private:
    std::unique_ptr<Ui::TDlgSegnErrore> ui;
    QString m_testo;
};
