// Writes the printable manual "manual_fulcra.pdf" from the program's help
// pages: a title and contents page, then every page that the help's
// contents page ("index.html") links, in its order, each starting on a new
// page, with the page number at the foot of every page.
//
//   GeneraManuale <help folder> <output pdf> <version>
//
// Built and run at build time with Qt's rich text and PDF writer on the
// offscreen platform, so it needs no display.

#include "base/SommarioGuida.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString leggi(const QString &percorso, bool &ok)
{
    QFile f(percorso);
    ok = f.open(QIODevice::ReadOnly);
    return ok ? QString::fromUtf8(f.readAll()) : QString();
}

// The page as the manual prints it: no links between pages (they point to
// files that are not in the PDF), no way back to the contents.
QString perStampa(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<link[^>]*>")));
    html.remove(QRegularExpression(QStringLiteral("<p class=\"torna\">.*?</p>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    html.replace(QRegularExpression(QStringLiteral("<a href=\"[^\":]*\">(.*?)</a>"),
                                    QRegularExpression::DotMatchesEverythingOption),
                 QStringLiteral("\\1"));
    return html;
}

QString escape(const QString &s) { return s.toHtmlEscaped(); }

struct Capitolo
{
    QString titolo;
    std::unique_ptr<QTextDocument> documento;
    int primaPagina = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <help folder> <output pdf> <version>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString cartella = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString uscita = QString::fromLocal8Bit(argv[2]);
    const QString versione = QString::fromLocal8Bit(argv[3]);

    bool ok = false;
    const QString sommario = leggi(cartella + QStringLiteral("index.html"), ok);
    if (!ok) {
        std::fprintf(stderr, "%s: cannot be read\n", qPrintable(cartella + QStringLiteral("index.html")));
        return 1;
    }
    const QString css = leggi(cartella + QStringLiteral("guida.css"), ok);
    const std::vector<std::string> pagine = pagineDelSommario(sommario.toStdString());
    if (pagine.empty()) {
        std::fprintf(stderr, "%s: no page is linked\n", qPrintable(cartella + QStringLiteral("index.html")));
        return 1;
    }

    QPdfWriter pdf(uscita + QStringLiteral(".tmp"));
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("Fulcra - Manuale"));
    pdf.setCreator(QStringLiteral("Fulcra %1").arg(versione));

    const QRectF area(QPointF(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
    const qreal piede = pdf.resolution() * 0.35; // room for the page number
    const QSizeF pagina(area.width(), area.height() - piede);
    QFont carattere(QStringLiteral("DejaVu Sans"));
    carattere.setPointSizeF(10);

    auto documento = [&](const QString &html) {
        auto d = std::make_unique<QTextDocument>();
        d->documentLayout()->setPaintDevice(&pdf);
        d->setDefaultFont(carattere);
        d->setDefaultStyleSheet(css);
        d->setDocumentMargin(0);
        d->setPageSize(pagina);
        d->setHtml(html);
        return d;
    };

    std::vector<Capitolo> capitoli;
    for (const std::string &p : pagine) {
        const QString file = cartella + QString::fromStdString(p);
        const QString html = leggi(file, ok);
        if (!ok) {
            std::fprintf(stderr, "%s: cannot be read\n", qPrintable(file));
            return 1;
        }
        capitoli.push_back({QString::fromStdString(titoloPagina(html.toStdString())), documento(perStampa(html)), 0});
    }

    // The contents, with the page each chapter starts on; its own length
    // moves the chapters, so it is laid out until the numbers hold.
    auto indice = [&](int pagineIndice) {
        int numero = pagineIndice + 1;
        QString righe;
        for (Capitolo &c : capitoli) {
            c.primaPagina = numero;
            numero += c.documento->pageCount();
            righe += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>")
                         .arg(escape(c.titolo))
                         .arg(c.primaPagina);
        }
        return documento(QStringLiteral("<h1>Fulcra</h1><p>Manuale del programma - versione %1</p>"
                                        "<p>Combinazioni di carico secondo le norme tecniche italiane.</p>"
                                        "<h2>Indice</h2><table width=\"100%\" cellpadding=\"3\">%2</table>")
                             .arg(escape(versione), righe));
    };
    std::unique_ptr<QTextDocument> contenuti = indice(1);
    for (int giri = 0; giri < 3; ++giri) {
        const int n = contenuti->pageCount();
        contenuti = indice(n);
        if (contenuti->pageCount() == n)
            break;
    }

    QPainter pittore;
    if (!pittore.begin(&pdf)) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(uscita));
        return 1;
    }
    int numeroPagina = 0;
    QFont piccolo = carattere;
    piccolo.setPointSizeF(8);
    auto stampa = [&](QTextDocument &d) {
        for (int i = 0; i < d.pageCount(); ++i) {
            if (numeroPagina++ > 0)
                pdf.newPage();
            pittore.save();
            pittore.translate(0, -i * pagina.height());
            d.drawContents(&pittore, QRectF(QPointF(0, i * pagina.height()), pagina));
            pittore.restore();
            pittore.setFont(piccolo);
            pittore.setPen(Qt::darkGray);
            const QRectF riga(0, area.height() - piede * 0.6, area.width(), piede * 0.6);
            pittore.drawText(riga, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Fulcra - Manuale"));
            pittore.drawText(riga, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Pagina %1").arg(numeroPagina));
        }
    };
    stampa(*contenuti);
    for (Capitolo &c : capitoli)
        stampa(*c.documento);
    if (!pittore.end()) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(uscita));
        return 1;
    }
    // Only a whole manual replaces the one there was.
    QFile::remove(uscita);
    if (!QFile::rename(uscita + QStringLiteral(".tmp"), uscita)) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(uscita));
        return 1;
    }
    return 0;
}
