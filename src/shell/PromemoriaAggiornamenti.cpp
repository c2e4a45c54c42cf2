/*
 * Runs the update reminder. ControllaAggiornamenti reads the date file, and decidiPromemoria turns
 * its bytes and the current moment into ask and write flags. The question, the page and the new
 * date follow from those flags. Moments are fractional day counts, so the 30-day interval is a
 * plain subtraction.
 */
#include "shell/PromemoriaAggiornamenti.h"

#include "base/Messaggi.h"
#include "platform/Formato.h"
#include "platform/OraLocale.h"
#include "platform/RecordCodec.h"
#include "platform/SaveFile.h"
#include "shell/CollegamentiWeb.h"

#include <cctype>

namespace {

// 1 January 1970 counted from 30 December 1899.
constexpr double kGiorni1970 = 25569.0;
constexpr double kIntervallo = 30.0;
constexpr double kLimiteData = 1000000.0;

} // namespace

double giorniDa30Dicembre1899(std::time_t istante)
{
    std::tm locale{};
    oraLocale(istante, locale);
    // The local wall-clock time read as if it were UTC gives the seconds
    // of the local calendar since 1970.
    const std::time_t muro = secondiDaCalendarioUtc(locale);
    // Example: local midnight on 1 January 1970 gives muro 0 and so 25569.0; local noon on 2
    // January 1970 gives 129600 s, 1.5 days, 25570.5.
    return kGiorni1970 + double(muro) / 86400.0;
}

double adessoInGiorni() { return giorniDa30Dicembre1899(std::time(nullptr)); }

DecisionePromemoria decidiPromemoria(const std::optional<std::string> &contenuto, double adesso)
{
    if (!contenuto)
        return {false, true};
    RecordReader r(*contenuto);
    double memorizzata = r.float64();
    // 0.0 lies inside the limits, so a short file asks at once: any present-day moment is later
    // than 30.0.
    if (!r.ok())
        memorizzata = 0.0;
    // Written negated so that a NaN, which fails both comparisons, also lands here.
    if (!(memorizzata > -kLimiteData && memorizzata < kLimiteData))
        return {false, true};
    // Example: stored 45000.0 and adesso 45030.0 gives nothing; adesso 45030.5 asks.
    if (!(adesso > memorizzata + kIntervallo))
        return {false, false};
    return {true, true};
}

std::string filePromemoria(const std::string &cartellaProgramma) { return cartellaProgramma + "Prec_agg.cm2"; }

std::string codificaDataPromemoria(double giorni)
{
    RecordWriter w;
    w.float64(giorni);
    return w.data();
}

std::string indirizzoPaginaModifiche(const std::string &host, int annoProgramma)
{
    std::string nome(kNomeBreve);
    for (char &c : nome)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::string pagina = formatta("http://%s/mod%s.htm", host, nome);
    return creaUrlTracciato(pagina, "pag_modifiche", "ControllaAggiornamenti", annoProgramma);
}

int ControllaAggiornamenti(const std::string &cartellaProgramma, double adesso, const std::string &host,
                           int annoProgramma, const std::function<void(const std::string &)> &apriPagina)
{
    const std::string file = filePromemoria(cartellaProgramma);
    std::optional<std::string> contenuto;
    std::string letto;
    // When readWholeFile fails (the limit passed is 1 MiB) contenuto stays empty, and the date is
    // written with no question.
    if (readWholeFile(file, letto, nullptr, std::size_t(1) << 20))
        contenuto = std::move(letto);
    const DecisionePromemoria d = decidiPromemoria(contenuto, adesso);
    if (d.chiedi && domandaId(10432) == IDYES && apriPagina)
        apriPagina(indirizzoPaginaModifiche(host, annoProgramma));
    // scrivi is true whenever chiedi is, so the date is written after the answer, Yes or No.
    if (d.scrivi)
        scriviFileSicuro(file, codificaDataPromemoria(adesso));
    return 1;
}
