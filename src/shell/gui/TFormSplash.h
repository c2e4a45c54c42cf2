#pragma once
// The borderless window with the program's picture shown at start-up.

#include <QWidget>
#include <memory>

namespace Ui { class TFormSplash; }

class TFormSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TFormSplash(QWidget *owner = nullptr);
    ~TFormSplash() override;

    // Shows the window centred on the screen for the given time (2000 ms at
    // start-up), then hides it.
    void mostraPer(int millisecondi = 2000);

private:
    std::unique_ptr<Ui::TFormSplash> ui;
};
