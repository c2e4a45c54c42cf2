#pragma once
// The base of the program's dialogs: what every form does the same way.
//  - Help: the help button and F1 ask for the dialog's page (its help
//    context). The request goes out as guidaRichiesta and the page opens
//    (base/gui/GuidaQt.h), unless the dialog leaves its help to the one
//    who runs it: then only guidaRichiesta goes out, and the caller shows
//    the page or hands the request on.
//  - Geometry: a dialog that remembers its place keeps it in one section
//    of "fulcra.ini" (base/gui/PosizioneDialoghi.h): put back the first
//    time it is shown, stored when it closes, or when it is destroyed
//    while still open.
// A dialog that sets neither help nor a section does neither.

#include <QDialog>
#include <string>

class QAbstractButton;

class DialogoFulcra : public QDialog
{
    Q_OBJECT
public:
    explicit DialogoFulcra(QWidget *owner, Qt::WindowFlags flag = {});
    ~DialogoFulcra() override;

    // The help context of the dialog (0: none given).
    int contestoGuida() const { return m_contestoGuida; }

    // What the first showing does without a stored geometry.
    enum class SenzaPosizioneSalvata
    {
        posizionePredefinita, // the default place and size on the screen
        dimensionePropria,    // the size and place the dialog chose
    };

signals:
    // Help was asked for (button or F1), with the dialog's help context.
    void guidaRichiesta(int contesto);

public slots:
    // The help of the dialog, as its button and F1 ask for it.
    void chiediGuida();
    // Stores the geometry, then closes as QDialog does.
    void done(int risultato) override;

protected:
    // The dialog's help page; `bottone` (may be null) asks for it, as F1.
    void impostaGuida(int contesto, QAbstractButton *bottone);
    // Help requests only go out as guidaRichiesta: the caller shows them.
    void lasciaGuidaAlChiamante() { m_guidaAlChiamante = true; }
    // The geometry is remembered in section `sezione` (empty: not at all).
    void ricordaPosizione(std::string sezione,
                          SenzaPosizioneSalvata prima = SenzaPosizioneSalvata::posizionePredefinita);
    // True once the dialog has been shown.
    bool giaMostrato() const { return m_mostrato; }

    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void salvaPosizione();

    bool m_conGuida = false;
    int m_contestoGuida = 0;
    bool m_guidaAlChiamante = false;
    std::string m_sezionePosizione;
    SenzaPosizioneSalvata m_primaVolta = SenzaPosizioneSalvata::posizionePredefinita;
    bool m_mostrato = false;
};
