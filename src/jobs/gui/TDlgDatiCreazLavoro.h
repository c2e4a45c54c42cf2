#pragma once
// The job-information dialog: the author and the notes of the open job for
// editing, with when and by which program version the job was last saved.
// It takes and gives the job's own texts (Windows-1252 bytes, notes with
// "\r\n"); OK is refused while a text does not fit its field whole.

#include "base/gui/DialogoFulcra.h"
#include "jobs/InfoLavoro.h"

#include <memory>
#include <string>

namespace Ui { class TDlgDatiCreazLavoro; }

class TDlgDatiCreazLavoro : public DialogoFulcra
{
    Q_OBJECT
public:
    TDlgDatiCreazLavoro(QWidget *owner, const UltimoSalvataggio &salvataggio, const std::string &autore,
                        const std::string &note);
    ~TDlgDatiCreazLavoro() override;

    // The texts after OK, as the job keeps them.
    const std::string &autore() const { return m_autore; }
    const std::string &note() const { return m_note; }

    void accept() override;

private:
    std::unique_ptr<Ui::TDlgDatiCreazLavoro> ui;
    std::string m_autore;
    std::string m_note;
};
