#include "base/gui/TraduzioniQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString cartellaTraduzioniQt() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool installaTraduzioniQt()
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    // Once per run: a second call finds the translator already there.
    if (app->findChild<QTranslator *>(QStringLiteral("TraduzioniQt")))
        return true;
    auto *traduttore = new QTranslator(app);
    traduttore->setObjectName(QStringLiteral("TraduzioniQt"));
    // The program is Italian whatever the locale; "qtbase" holds the
    // widgets' texts ("qt" is the catalogue that names it).
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    if (!traduttore->load(italiano, QStringLiteral("qtbase"), QStringLiteral("_"), cartellaTraduzioniQt()) &&
        !traduttore->load(italiano, QStringLiteral("qt"), QStringLiteral("_"), cartellaTraduzioniQt())) {
        delete traduttore;
        return false;
    }
    return QCoreApplication::installTranslator(traduttore);
}
