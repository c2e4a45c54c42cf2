/*
 * Checks how help pages are read. pagineDelSommario lists the local pages a contents page links,
 * once each and in first-seen order, and titoloPagina takes a page's heading. The second test
 * holds the shipped help folder to its contents page in both directions.
 */
#include "base/Guida.h"
#include "base/SommarioGuida.h"
#include "support/CartellaTemporanea.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

TEST(SommarioGuida, TheLocalPagesInTheirOrder)
{
    const std::string html = "<h1>Sommario</h1><ul><li><a href=\"b.html\">B</a></li>"
                             "<li><a href=\"a.html\">A</a></li><li><a href=\"b.html\">B again</a></li>"
                             "<li><a href=\"http://x.it/c.html\">web</a></li><li><a href=\"mailto:a@b.it\">m</a></li>"
                             "<li><a href=\"../d.html\">up</a></li><li><a href=\"e.html#x\">anchor</a></li>"
                             "<li><a href=\"guida.css\">css</a></li></ul>";
    // Repeats, web and mail links, a page up the tree, a link with an anchor, and a stylesheet are
    // all left out.
    EXPECT_EQ(pagineDelSommario(html), (std::vector<std::string>{"b.html", "a.html"}));
    EXPECT_TRUE(pagineDelSommario("").empty());
    // The h1 heading wins over the title and its inner tags are stripped. Failing that, the
    // trimmed title is used, and with neither the result is empty.
    EXPECT_EQ(titoloPagina("<html><head><title>T - Guida</title></head><body><h1>Menù <b>File</b></h1>"), "Menù File");
    EXPECT_EQ(titoloPagina("<title> Solo titolo </title>"), "Solo titolo");
    EXPECT_EQ(titoloPagina("niente"), "");
}

// The contents page links every page of the help folder (so the manual,
// which follows it, holds every page) and every page a context opens.
TEST(SommarioGuida, TheShippedContentsLinksEveryPage)
{
    const std::string cartella = std::string(FULCRA_SHARE_DIR) + "/help/";
    const auto pagine = pagineDelSommario(leggiFile(cartella + "index.html"));
    const std::set<std::string> collegate(pagine.begin(), pagine.end());
    std::set<std::string> presenti;
    for (const auto &e : std::filesystem::directory_iterator(cartella))
        if (e.path().extension() == ".html" && e.path().filename() != "index.html")
            presenti.insert(e.path().filename().string());
    // The set of linked pages must equal the set of ".html" pages present, with "index.html" left
    // aside.
    EXPECT_EQ(collegate, presenti);
    for (const PaginaGuida &p : pagineGuida())
        EXPECT_TRUE(collegate.count(p.file)) << p.file;
    for (const std::string &p : pagine)
        EXPECT_FALSE(titoloPagina(leggiFile(cartella + p)).empty()) << p;
}
