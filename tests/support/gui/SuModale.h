#pragma once
// Runs `azione` on the modal dialog of type T as soon as it is open (the
// code under test is blocked in its exec()). A dialog that never comes is
// reported and whatever modal window is open instead is closed, so a test
// never hangs.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

template<typename T> void suModale(std::function<void(T *)> azione)
{
    auto *timer = new QTimer;
    auto tentativi = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, azione, tentativi] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            azione(w);
            return;
        }
        if (++*tentativi > 500) {
            timer->stop();
            timer->deleteLater();
            qWarning("expected dialog %s never appeared", T::staticMetaObject.className());
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                d->reject();
        }
    });
    timer->start();
}
