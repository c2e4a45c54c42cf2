#include "editors/FoglioXml.h"

#include "base/CartelleProgramma.h"
#include "base/Messaggi.h"
#include "platform/FileSistema.h"
#include "platform/Formato.h"
#include "platform/RecordCodec.h"
#include "platform/RigheTesto.h"
#include "platform/SaveFile.h"

#include <bitset>
#include <cmath>
#include <cstring>

namespace {

constexpr std::string_view kFineRiga = kFineRigaWindows;
// The template is a small text file; anything larger is not a template.
constexpr std::size_t kMassimoModello = std::size_t(64) << 20;
// The output is handed to the file in pieces of about this size.
constexpr std::size_t kPezzoScrittura = std::size_t(1) << 20;

const char *const kOpzioniFoglio[] = {
    "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">",
    "<PageSetup>",
    "<PageMargins x:Bottom=\"0.984251969\" x:Left=\"0.78740157499999996\" x:Right=\"0.78740157499999996\" "
    "x:Top=\"0.984251969\"/>",
    "</PageSetup>",
    "<Panes>",
    "<Pane>",
    "<Number>3</Number>",
    "<ActiveRow>0</ActiveRow>",
    "<ActiveCol>0</ActiveCol>",
    "</Pane>",
    "</Panes>",
    "<ProtectObjects>False</ProtectObjects>",
    "<ProtectScenarios>False</ProtectScenarios>",
    "</WorksheetOptions>",
};

// Decimals beyond what a double holds add nothing but length.
constexpr int kMassimoDecimali = 20;

int decimaliScritti(const CellaXml &c)
{
    return c.decimali < 0 ? 0 : (c.decimali > kMassimoDecimali ? kMassimoDecimali : c.decimali);
}

// Which counts of decimals the number cells of the sheets use: one bit each.
using DecimaliUsati = std::bitset<kMassimoDecimali + 1>;

DecimaliUsati decimaliUsati(const std::vector<FoglioXml> &fogli)
{
    DecimaliUsati usati;
    for (const FoglioXml &f : fogli) {
        if (!f.cella)
            continue;
        for (int r = 0; r < f.righe; ++r)
            for (int c = 0; c < f.colonne; ++c) {
                const CellaXml cella = f.cella(r, c);
                if (cella.tipo == CellaXml::Numero)
                    usati.set(std::size_t(decimaliScritti(cella)));
            }
    }
    return usati;
}

// The Style elements, one per count of decimals used, each a number format
// with that many decimals written, so that a spreadsheet shows "1.300000"
// as 1.300000 and not as 1.3.
std::string stiliDecimali(const DecimaliUsati &usati)
{
    std::string out;
    for (int d = 0; d <= kMassimoDecimali; ++d) {
        if (!usati.test(std::size_t(d)))
            continue;
        const std::string formato = d == 0 ? std::string("0") : "0." + std::string(std::size_t(d), '0');
        out += formatta(" <Style ss:ID=\"%s%d\">", kPrefissoStileDecimali, d);
        out += kFineRiga;
        out += "  <NumberFormat ss:Format=\"" + formato + "\"/>";
        out += kFineRiga;
        out += " </Style>";
        out += kFineRiga;
    }
    return out;
}

void aggiungiCella(std::string &out, const CellaXml &c)
{
    out += kFineRiga;
    if (c.tipo == CellaXml::Vuota) {
        out += "<Cell><Data ss:Type=\"String\"> </Data></Cell>";
        return;
    }
    const int decimali = decimaliScritti(c);
    // A number that shows as zero is written as zero, not "-0.000".
    const std::string numero = formattaRealeSenzaSegnoZero(c.valore, decimali);
    // The formatter writes "inf" for what it cannot write in full.
    const bool scrivibile = std::isfinite(c.valore) && numero.find_first_of("in") == std::string::npos;
    if (!scrivibile) {
        out += "<Cell><Data ss:Type=\"String\">" + testoXml(numero) + "</Data></Cell>";
        return;
    }
    out += "<Cell ss:StyleID=\"";
    out += kPrefissoStileDecimali;
    out += std::to_string(decimali);
    out += "\"><Data ss:Type=\"Number\">";
    out += numero;
    out += "</Data></Cell>";
}

// Writes the sheet into `out`, handing full pieces to `scarica`.
void scriviFoglio(std::string &out, const FoglioXml &f, const std::function<void(std::string &)> &scarica)
{
    out += "<Worksheet ss:Name=\"" + testoXml(f.nome) + "\">";
    out += kFineRiga;
    out += formatta("<Table ss:ExpandedColumnCount=\"%d\" ss:ExpandedRowCount=\"%d\" x:FullColumns=\"1\" "
                    "x:FullRows=\"1\">",
                    f.colonne, f.righe);
    for (int r = 0; r < f.righe; ++r) {
        out += kFineRiga;
        out += "<Row>";
        for (int c = 0; c < f.colonne; ++c)
            aggiungiCella(out, f.cella ? f.cella(r, c) : CellaXml::vuota());
        out += kFineRiga;
        out += "</Row>";
        if (scarica && out.size() >= kPezzoScrittura)
            scarica(out);
    }
    out += kFineRiga;
    out += "</Table>";
    for (const char *riga : kOpzioniFoglio) {
        out += kFineRiga;
        out += riga;
    }
    out += "</Worksheet>";
}

// The template line with `stili` put into its Styles element: before
// "</Styles>", or in place of an empty "<Styles/>". Once placed, `stili`
// is emptied; a line without either is returned as it is.
std::string conStili(std::string_view riga, std::string &stili)
{
    if (stili.empty())
        return std::string(riga);
    std::string out(riga);
    if (auto fine = out.find("</Styles>"); fine != std::string::npos) {
        // On a line of its own the closing tag keeps its indent.
        if (out.find_first_not_of(" \t") == fine)
            fine = 0;
        out.insert(fine, stili);
    } else if (const auto vuoto = out.find("<Styles/>"); vuoto != std::string::npos) {
        out.replace(vuoto, std::strlen("<Styles/>"), "<Styles>" + std::string(kFineRiga) + stili + "</Styles>");
    } else {
        return out;
    }
    stili.clear();
    return out;
}

bool stessoFile(const std::string &a, const std::string &b)
{
    if (a == b)
        return true;
    return stessaVoce(infoVoce(a, Collegamenti::Segui), infoVoce(b, Collegamenti::Segui));
}

} // namespace

std::string percorsoModelloXml() { return cartellaRisorse() + "base.xml"; }

std::string testoXml(std::string_view testo)
{
    std::string out;
    out.reserve(testo.size());
    for (char ch : testo) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
                break;
            out += ch;
        }
    }
    return out;
}

std::string testoFoglioXml(const FoglioXml &foglio)
{
    std::string out;
    scriviFoglio(out, foglio, {});
    return out;
}

EsitoEsportazioneXml esportaFogliXml(const std::string &modello, const std::string &uscita,
                                     const std::vector<FoglioXml> &fogli, std::string *errore)
{
    if (stessoFile(modello, uscita))
        return EsitoEsportazioneXml::UscitaUgualeModello;
    std::string testo;
    if (!readWholeFile(modello, testo, errore, kMassimoModello))
        return EsitoEsportazioneXml::ModelloIlleggibile;

    std::string stili = stiliDecimali(decimaliUsati(fogli));

    SaveFile file(uscita);
    std::string buffer;
    auto scarica = [&file](std::string &b) {
        file.write(b);
        b.clear();
    };
    // Line by line: LF, CRLF and CR all end a line; each is written back
    // as CRLF. The marker line goes, its line break with it.
    RigheTesto righe(testo);
    for (std::string_view riga; righe.prossima(riga);) {
        if (riga.find(kMarcatoreModelloXml) != std::string_view::npos) {
            // A template without a Styles element before its marker gets
            // one here, ahead of the sheets, as the workbook wants it.
            if (!stili.empty())
                buffer += "<Styles>" + std::string(kFineRiga) + stili + "</Styles>";
            stili.clear();
            for (const FoglioXml &f : fogli)
                scriviFoglio(buffer, f, scarica);
        } else {
            buffer += conStili(riga, stili);
            if (!righe.aCapo().empty())
                buffer += kFineRiga;
        }
        if (buffer.size() >= kPezzoScrittura)
            scarica(buffer);
    }
    scarica(buffer);
    if (!file.commit()) {
        if (errore)
            *errore = file.errorString();
        return EsitoEsportazioneXml::UscitaNonScritta;
    }
    return EsitoEsportazioneXml::Scritto;
}

bool esportaFogliXmlSegnalando(const std::string &modello, const std::string &uscita,
                               const std::vector<FoglioXml> &fogli)
{
    switch (esportaFogliXml(modello, uscita, fogli)) {
    case EsitoEsportazioneXml::Scritto: return true;
    case EsitoEsportazioneXml::ModelloIlleggibile: msgErroreId(20051); return false;
    case EsitoEsportazioneXml::UscitaNonScritta: msgErroreId(10317, uscita); return false;
    case EsitoEsportazioneXml::UscitaUgualeModello: return false;
    }
    return false;
}
