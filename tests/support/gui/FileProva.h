#pragma once
// Small file helpers for the widget tests (the core tests have theirs in
// CartellaTemporanea.h): a missing file reads as empty; a file that cannot
// be written fails the test.

#include <QFile>
#include <QTest>
#include <string>
#include <string_view>

inline std::string leggiFile(const std::string &percorso)
{
    QFile f(QString::fromStdString(percorso));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

inline void scriviFile(const std::string &percorso, std::string_view byte)
{
    QFile f(QString::fromStdString(percorso));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(byte.data(), qint64(byte.size())), qint64(byte.size()));
}

inline bool esisteFile(const std::string &percorso) { return QFile::exists(QString::fromStdString(percorso)); }
