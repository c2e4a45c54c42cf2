#pragma once
// A numeric edit field bound to a real range: it shows the value with a
// fixed count of decimals, carries the range text as its hint (shown in the
// status bar, never as a tooltip) and checks what was typed when the dialog
// is closed with OK. The rules are those of base/ValidazioneCampi.h.

#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class QWidget;

class CampoReale
{
public:
    // Binds the field: the label (when given) gets the edit as its buddy;
    // the field takes its limits (impostaLimiti).
    void inizializza(QLineEdit *edit, QLabel *label, double valore, double minimo, double massimo,
                     int lunghezzaMassima, int decimali);
    // The range, the maximum length and the decimals, together with the
    // value to show: the edit (when bound) shows the value and its hint
    // becomes the new range text, so the check and the hint agree.
    void impostaLimiti(double valore, double minimo, double massimo, int lunghezzaMassima, int decimali);
    // Its text follows the label's in messages; cleared by inizializza.
    void impostaDidascalia(QWidget *didascalia) { m_didascalia = didascalia; }

    QLineEdit *edit() const { return m_edit; }
    QLabel *label() const { return m_label; }
    QWidget *didascalia() const { return m_didascalia; }
    double minimo() const { return m_minimo; }
    double massimo() const { return m_massimo; }
    // The value the field was given to show.
    double valoreIniziale() const { return m_valoreIniziale; }
    int lunghezzaMassima() const { return m_lunghezzaMassima; }
    int decimali() const { return m_decimali; }

    // Text "%.*f" with the decimals; the maximum length is set.
    void scriviValore(double valore);
    // True when the text is a number within the range; else an error box
    // and false.
    bool controlla() const;
    // The text read as a number (the longest leading number, 0 when none).
    double getReale() const;
    // The same, truncated toward zero.
    std::int32_t getIntero() const;
    // The range text of the field.
    QString testoIntervallo() const;

private:
    QLineEdit *m_edit = nullptr;
    QLabel *m_label = nullptr;
    QWidget *m_didascalia = nullptr;
    double m_minimo = 0.0;
    double m_massimo = 0.0;
    double m_valoreIniziale = 0.0;
    int m_lunghezzaMassima = 0;
    int m_decimali = 0;
};
