#pragma once
// Runs `azione` on the modal dialog of type T as soon as it is open (the
// code under test is blocked in its exec()). A test never hangs on it:
//  - a dialog that never comes fails the test, and whatever modal window
//    is open instead is closed;
//  - a dialog still open once `azione` is over (at once when `azione`
//    failed, else after a bound) fails the test, and the modal windows
//    are closed from the top down until it is, so that exec() returns.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <source_location>

namespace suModaleDettagli {

// The bounds, generous for a loaded machine: a dialog comes, or goes, in
// far less.
constexpr qint64 kAttesaApertura = 20000;
constexpr qint64 kAttesaChiusura = 10000;

// A failure of the test, told at the line that armed the helper.
inline void fallisci(const QByteArray &messaggio, const std::source_location &dove)
{
    QTest::qFail(messaggio.constData(), dove.file_name(), int(dove.line()));
}

// Closes the modal window on top: rejected when it is a dialog; one that
// refuses to go is hidden, which ends its exec() too.
inline void chiudiInCima(int &tentativi)
{
    QWidget *cima = QApplication::activeModalWidget();
    if (!cima)
        return;
    auto *dialogo = qobject_cast<QDialog *>(cima);
    if (dialogo && ++tentativi <= 20)
        dialogo->reject();
    else
        cima->hide();
}

} // namespace suModaleDettagli

template<typename T>
void suModale(std::function<void(T *)> azione, std::source_location dove = std::source_location::current())
{
    using namespace suModaleDettagli;
    const char *nome = T::staticMetaObject.className();
    struct Stato
    {
        QElapsedTimer orologio;
        QPointer<T> dialogo;
        bool eseguita = false;
        bool fallita = false;
        int tentativi = 0;
    };
    auto stato = std::make_shared<Stato>();
    stato->orologio.start();
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, azione, stato, nome, dove] {
        auto fine = [timer] {
            timer->stop();
            timer->deleteLater();
        };
        if (!stato->eseguita) {
            if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
                // Stopped meanwhile: the action may run dialogs of its own.
                timer->stop();
                stato->eseguita = true;
                stato->dialogo = w;
                azione(w);
                stato->orologio.restart();
                if (!stato->dialogo || !stato->dialogo->isVisible())
                    fine();
                else
                    timer->start();
                return;
            }
            if (stato->orologio.elapsed() > kAttesaApertura) {
                fine();
                fallisci(QByteArray("the dialog ") + nome + " never appeared", dove);
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    d->reject();
            }
            return;
        }
        // After the action: the dialog has to go.
        if (!stato->dialogo || !stato->dialogo->isVisible()) {
            fine();
            return;
        }
        if (!stato->fallita && !QTest::currentTestFailed() && stato->orologio.elapsed() <= kAttesaChiusura)
            return;
        if (!stato->fallita) {
            stato->fallita = true;
            if (!QTest::currentTestFailed())
                fallisci(QByteArray("the dialog ") + nome + " stayed open after its action; it is closed", dove);
        }
        if (QApplication::activeModalWidget())
            chiudiInCima(stato->tentativi);
        else
            stato->dialogo->hide();
    });
    timer->start();
}
