/*
 * Checks that codificaPercento writes every byte outside the unreserved set as %XX with uppercase
 * hex, and that codificaIndirizzoMail does the same but keeps "@".
 */
#include "platform/Url.h"

#include <gtest/gtest.h>

TEST(Url, EncodesAllButTheUnreservedCharacters)
{
    EXPECT_EQ(codificaPercento("Az09-._~"), "Az09-._~");
    EXPECT_EQ(codificaPercento("a b&c@d/"), "a%20b%26c%40d%2F");
    EXPECT_EQ(codificaPercento("\xC3\xA8"), "%C3%A8");
    EXPECT_EQ(codificaPercento(std::string_view("\0", 1)), "%00");
}

TEST(Url, AMailAddressKeepsItsAt)
{
    EXPECT_EQ(codificaIndirizzoMail("a.b+c@esempio.it"), "a.b%2Bc@esempio.it");
    EXPECT_EQ(codificaIndirizzoMail("x y@z?w"), "x%20y@z%3Fw");
    EXPECT_EQ(codificaIndirizzoMail(""), "");
}
