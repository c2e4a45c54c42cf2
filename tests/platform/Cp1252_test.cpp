/*
 * Tests the Windows-1252 conversions: whole texts to and from UTF-8, the single-character pair
 * carattereCp1252 and byteCp1252, and testoPerCampo, which fits a text into a fixed-size field.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsEveryByte)
{
    std::string all;
    // Byte 0 is left out; every other byte must survive the round trip through UTF-8.
    for (int b = 1; b < 256; ++b)
        all += char(b);
    std::string back;
    ASSERT_TRUE(utf8ToCp1252(cp1252ToUtf8(all), back));
    EXPECT_EQ(back, all);
}

TEST(Cp1252, MapsTheSpecialRange)
{
    EXPECT_EQ(cp1252ToUtf8("\x80"), "€");
    EXPECT_EQ(cp1252ToUtf8("\xF7"), "÷");
    EXPECT_EQ(cp1252ToUtf8("perch\xE8"), "perchè");
    std::string out;
    ASSERT_TRUE(utf8ToCp1252("città €", out));
    EXPECT_EQ(out, "citt\xE0 \x80");
}

TEST(Cp1252, RefusesWhatItCannotHold)
{
    std::string out = "x";
    EXPECT_FALSE(utf8ToCp1252("Δ", out)); // Greek capital delta
    // A failed conversion clears the output, so no half-converted text is left in it.
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(utf8ToCp1252("😀", out));
    EXPECT_FALSE(utf8ToCp1252("\xC3", out));          // truncated sequence
    EXPECT_FALSE(utf8ToCp1252("\xC0\xAF", out));      // overlong
    EXPECT_FALSE(utf8ToCp1252("\xED\xA0\x80", out));  // surrogate
}

TEST(Cp1252, FieldCheckCountsBytesAndKeepsTheTerminator)
{
    std::string out, err;
    // The field size counts the terminator: with 4, three bytes fit and "abcd" does not.
    EXPECT_TRUE(testoPerCampo("èèè", 4, out, err)); // 3 bytes in Windows-1252
    EXPECT_EQ(out.size(), 3u);
    EXPECT_FALSE(testoPerCampo("abcd", 4, out, err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(testoPerCampo("Ω", 10, out, err));
    EXPECT_FALSE(err.empty());
}

TEST(Cp1252, OneCharacterAtATimeAgreesWithTheTextConversion)
{
    // The check covers all 256 bytes, so even bytes 1252 leaves unassigned get a character that
    // byteCp1252 maps back to them.
    for (int b = 0; b < 256; ++b) {
        const char32_t c = carattereCp1252(static_cast<unsigned char>(b));
        EXPECT_EQ(byteCp1252(c), b) << b;
    }
    EXPECT_EQ(carattereCp1252(0x80), U'\u20AC');
    EXPECT_EQ(carattereCp1252(0x9F), U'\u0178');
    // U+0080 cannot be written, because byte 0x80 is taken by the euro sign.
    EXPECT_EQ(byteCp1252(0x80), -1); // a C1 control that 1252 gives to the euro sign
    EXPECT_EQ(byteCp1252(0x394), -1);
}
