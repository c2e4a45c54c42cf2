#include "platform/RecordCodec.h"

#include <gtest/gtest.h>

TEST(RecordCodec, WritesLittleEndianFieldsAndReadsThemBack)
{
    RecordWriter w;
    w.int32(0x01020304);
    w.int16(-2);
    w.uint8(0xAB);
    w.float32(1.5f);
    w.float64(-0.25);
    EXPECT_TRUE(w.text("abc", 6));
    const std::string expected("\x04\x03\x02\x01" "\xFE\xFF" "\xAB" "\x00\x00\xC0\x3F"
                               "\x00\x00\x00\x00\x00\x00\xD0\xBF" "abc\0\0\0", 4 + 2 + 1 + 4 + 8 + 6);
    EXPECT_EQ(w.data(), expected);

    RecordReader r(w.data());
    EXPECT_EQ(r.int32(), 0x01020304);
    EXPECT_EQ(r.int16(), -2);
    EXPECT_EQ(r.uint8(), 0xAB);
    EXPECT_EQ(r.float32(), 1.5f);
    EXPECT_EQ(r.float64(), -0.25);
    EXPECT_EQ(r.text(6), "abc");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordCodec, TextThatFillsItsFieldIsRefusedOnWriting)
{
    RecordWriter w;
    EXPECT_FALSE(w.text("abcdef", 6)); // no room for the terminator
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(w.size(), 0u);
}

TEST(RecordCodec, UnterminatedTextFieldIsCutAtItsLastByte)
{
    RecordReader r(std::string_view("abcdef", 6));
    EXPECT_EQ(r.text(6), "abcde");
    EXPECT_TRUE(r.ok());
}

TEST(RecordCodec, BytesAfterTheTerminatorAreIgnored)
{
    RecordReader r(std::string_view("ab\0zz\0", 6));
    EXPECT_EQ(r.text(6), "ab");
}

TEST(RecordCodec, ShortReadFailsAndYieldsZeroNotGarbage)
{
    RecordReader r(std::string_view("\x01\x02\x03", 3));
    EXPECT_EQ(r.int32(), 0);
    EXPECT_FALSE(r.ok());
    // The failure is sticky: later reads fail too even if bytes remain.
    EXPECT_EQ(r.uint8(), 0);
    EXPECT_EQ(r.text(2), "");
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(RecordCodec, ShortTextFieldFails)
{
    RecordReader r(std::string_view("abc", 3));
    EXPECT_EQ(r.text(256), "");
    EXPECT_FALSE(r.ok());
}

TEST(RecordCodec, HugeSkipDoesNotWrap)
{
    RecordReader r(std::string_view("abcd", 4));
    r.int16();
    r.skip(std::size_t(-1));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.int16(), 0);
}
