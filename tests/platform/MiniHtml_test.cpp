/*
 * Tests how cell markup is turned into Qt rich text and into plain text: letters in the Symbol
 * font become Greek, colour names become hex codes, and unknown tags and attributes are dropped.
 */
#include "platform/MiniHtml.h"

#include <gtest/gtest.h>

TEST(MiniHtml, SymbolLettersBecomeGreek)
{
    EXPECT_EQ(letteraSymbol('g'), "γ");
    EXPECT_EQ(letteraSymbol('y'), "ψ");
    EXPECT_EQ(letteraSymbol('D'), "Δ");
    // Characters with no Greek counterpart pass through unchanged.
    EXPECT_EQ(letteraSymbol('1'), "1");
    const std::string cell = "<P align=\"center\"> <FONT face=\"Symbol\" color=\"clred\">g</FONT> <sub><FONT "
                             "face=\"Arial\" color=\"clred\">G1</FONT></sub>  <br><FONT face=\"Arial\" "
                             "color=\"clred\">Str</FONT></P>";
    EXPECT_EQ(miniHtmlInRichText(cell),
              "<p align=\"center\"> <font color=\"#ff0000\">γ</font> <sub><font color=\"#ff0000\">G1</font></sub>"
              "  <br><font color=\"#ff0000\">Str</font></p>");
    // The plain text keeps the spaces, turns <br> into a line feed and drops every tag.
    EXPECT_EQ(miniHtmlInTestoSemplice(cell), " γ G1  \nStr");
}

TEST(MiniHtml, UnknownTagsAndHostileAttributesAreDropped)
{
    EXPECT_EQ(miniHtmlInRichText("<script>x</script><img src=a>y"), "xy");
    EXPECT_EQ(miniHtmlInRichText("<FONT color=\"red\" onclick=\"z\">a</FONT>"), "<font color=\"red\">a</font>");
    // A quoted value that hides markup is emptied, not copied.
    EXPECT_EQ(miniHtmlInRichText("<FONT color='\"><b'>a</FONT>"), "<font color=\"\">a</font>");
    // A bare "<" that opens no tag is escaped.
    EXPECT_EQ(miniHtmlInRichText("a < b"), "a &lt; b");
}

TEST(MiniHtml, PlainTextIsEscapedForACell)
{
    EXPECT_EQ(testoMiniHtml("M<x> & N"), "M&lt;x&gt; &amp; N");
    // Quotes are left as they are; only <, > and & are escaped.
    EXPECT_EQ(testoMiniHtml("\"Qab\" 'x'"), "\"Qab\" 'x'");
    // Qt's rich text gets the escapes as they are.
    EXPECT_EQ(miniHtmlInRichText("<FONT color=\"clBlue\">" + testoMiniHtml("a<b&c") + "</FONT>"),
              "<font color=\"#0000ff\">a&lt;b&amp;c</font>");
}
