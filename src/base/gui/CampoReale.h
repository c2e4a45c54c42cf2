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
    QLineEdit *edit = nullptr;
    QLabel *label = nullptr;
    // Its text follows the label's in messages; cleared by inizializza.
    QWidget *didascalia = nullptr;
    double minimo = 0.0;
    double massimo = 0.0;
    double valoreIniziale = 0.0;
    int lunghezzaMassima = 0;
    int decimali = 0;

    // Binds the field: the label (when given) gets the edit as its buddy;
    // the value is shown and the edit's hint becomes the range text.
    void inizializza(QLineEdit *edit, QLabel *label, double valore, double minimo, double massimo,
                     int lunghezzaMassima, int decimali);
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
};
