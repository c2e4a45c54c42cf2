/*
 * Reads and writes single INI values through QSettings. Every call opens the file anew from the
 * stored path. A key is addressed as "section/key". Values are read back as text, and integers are
 * parsed from the leading number of that text.
 */
#include "base/gui/ProfiloIni.h"

#include "base/CartelleProgramma.h"
#include "platform/Formato.h"

#include <QSettings>
#include <QStringList>

namespace {

QString chiaveCompleta(const std::string &sezione, const std::string &chiave)
{
    // QSettings treats the part before the slash as the INI section.
    return QString::fromStdString(sezione) + QLatin1Char('/') + QString::fromStdString(chiave);
}

// The value as text; QSettings hands a value with commas back as a list.
bool valoreTesto(const QSettings &s, const QString &chiave, QString &out)
{
    const QVariant v = s.value(chiave);
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::QStringList)
        out = v.toStringList().join(QLatin1Char(','));
    else
        out = v.toString();
    return true;
}

// The leading whole number of a value, as GetPrivateProfileInt reads it.
int interoIniziale(const QString &testo)
{
    const QString t = testo.trimmed();
    int i = 0;
    bool negativo = false;
    // Examples: " -42abc" gives -42, "+7" gives 7, and "abc" gives 0.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negativo = t[i++] == QLatin1Char('-');
    long long v = 0;
    // Only ASCII digits are counted, so any other character, including a non-ASCII digit, ends the
    // number.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        v = v * 10 + (t[i].unicode() - '0');
        // Clamping while reading keeps a long run of digits from overflowing. Negative values can
        // still reach -2147483648, and positive ones are capped below at 2147483647. For example,
        // "99999999999" gives 2147483647.
        if (v > 2147483648LL)
            v = 2147483648LL;
    }
    v = negativo ? -v : v;
    if (v > 2147483647LL)
        v = 2147483647LL;
    return static_cast<int>(v);
}

} // namespace

ProfiloIni::ProfiloIni(std::string percorso) : m_percorso(std::move(percorso)) {}

ProfiloIni ProfiloIni::configurazione(const std::string &nome)
{
    return ProfiloIni(cartellaConfigurazioneUtente() + nome);
}

int ProfiloIni::leggiIntero(const std::string &sezione, const std::string &chiave, int predefinito) const
{
    // A new QSettings object for each call means each read sees the file as it is at that moment.
    const QSettings s(QString::fromStdString(m_percorso), QSettings::IniFormat);
    QString testo;
    if (!valoreTesto(s, chiaveCompleta(sezione, chiave), testo))
        return predefinito;
    return interoIniziale(testo);
}

std::string ProfiloIni::leggiTesto(const std::string &sezione, const std::string &chiave,
                                   const std::string &predefinito) const
{
    const QSettings s(QString::fromStdString(m_percorso), QSettings::IniFormat);
    QString testo;
    if (!valoreTesto(s, chiaveCompleta(sezione, chiave), testo))
        return predefinito;
    return testo.toStdString();
}

bool ProfiloIni::scriviIntero(const std::string &sezione, const std::string &chiave, int valore)
{
    return scriviTesto(sezione, chiave, formatta("%d", valore));
}

bool ProfiloIni::scriviTesto(const std::string &sezione, const std::string &chiave, const std::string &valore)
{
    QSettings s(QString::fromStdString(m_percorso), QSettings::IniFormat);
    s.setValue(chiaveCompleta(sezione, chiave), QString::fromStdString(valore));
    // sync writes the file at once, so the returned status reflects whether this write succeeded.
    s.sync();
    return s.status() == QSettings::NoError;
}
