#pragma once
// The About box: the program's picture and version, the maker's web site
// and mail address as links, and a line about the program.

#include "base/gui/DialogoFulcra.h"

#include <QColor>
#include <memory>

namespace Ui { class TAboutBox2; }

class TAboutBox2 : public DialogoFulcra
{
    Q_OBJECT
public:
    explicit TAboutBox2(QWidget *owner = nullptr);
    ~TAboutBox2() override;

    // The links the two labels open.
    QString collegamentoSito() const;
    QString collegamentoMail() const;

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    void FormShow();
    void UrlClick();
    void LabelEMailClick();
    // Over the web link: red web link, blue mail; over the mail: the
    // reverse; elsewhere both blue.
    void coloraCollegamenti(QColor url, QColor mail);

    std::unique_ptr<Ui::TAboutBox2> ui;
};
