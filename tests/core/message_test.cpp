/*
 * Writes values into a small message, compares the raw bytes and reads them back. The readers take
 * no buffer but work on the global net_message, so the fixture points that at its own 16 bytes
 * before each test. Writing appends at cur_size, and MSG_BeginReading has to come between the
 * writes and the reads.
 */
#include <gmock/gmock.h>

#include "core/message.h"
#include "support/core.h"

namespace {

using testing::ElementsAre;

struct Messages : testing::Test {
    uint8_t storage[16];

    Messages() { net_message = SZ_Over(storage); }
    std::span<uint8_t> Written() { return {storage, size_t(net_message.cur_size)}; }
};

TEST_F(Messages, ValuesAreLittleEndianAndKeepTheirSign)
{
    MSG_WriteChar(net_message, -2);
    MSG_WriteByte(net_message, 0x1FE);
    MSG_WriteShort(net_message, -2);
    MSG_WriteLong(net_message, 0x01020304);
    MSG_WriteFloat(net_message, 1);
    EXPECT_THAT(Written(), ElementsAre(0xFE, 0xFE, 0xFE, 0xFF, 4, 3, 2, 1, 0, 0, 0x80, 0x3F));

    MSG_BeginReading();
    EXPECT_EQ(MSG_ReadChar(), -2);
    EXPECT_EQ(MSG_ReadByte(), 254);
    EXPECT_EQ(MSG_ReadShort(), -2);
    EXPECT_EQ(MSG_ReadLong(), 0x01020304);
    EXPECT_EQ(MSG_ReadFloat(), 1);
    EXPECT_FALSE(msg_badread);
}

TEST_F(Messages, CoordinatesAndAnglesAreTruncated)
{
    MSG_WritePosition(net_message, {1.99f, -1.99f, 4096});
    MSG_WriteAngles(net_message, {359.9f, -90, -1.5f});
    MSG_WriteAngle(net_message, 810);
    // Positions are sent in eighths: 1.99 * 8 is cut to 15, and 4096 * 8 = 32768 wraps to a short
    // that reads as -4096. Angles are cut to whole degrees before they are scaled to 256 steps a
    // turn: -1.5 becomes -1, then -256 / 360, which is cut to 0.
    EXPECT_THAT(Written(), ElementsAre(15, 0, 0xF1, 0xFF, 0, 0x80, 255, 192, 0, 64));

    MSG_BeginReading();
    EXPECT_EQ(MSG_ReadPosition(), (vec3_t{1.875f, -1.875f, -4096}));
    EXPECT_EQ(MSG_ReadAngles(), (vec3_t{-1.40625f, -90, 0}));
}

TEST_F(Messages, ReadsStopAtTheEnd)
{
    MSG_WriteString(net_message, nullptr);
    SZ_Write(net_message, "a\xFFz", 3);
    MSG_BeginReading();
    EXPECT_STREQ(MSG_ReadString(), "");
    EXPECT_STREQ(MSG_ReadString(), "a");
    EXPECT_FALSE(msg_badread);
    EXPECT_EQ(MSG_ReadShort(), -1);
    EXPECT_TRUE(msg_badread);
    EXPECT_STREQ(MSG_ReadString(), "z") << "the failed read took nothing";
}

TEST_F(Messages, NoPartOfAStringIsReadAsTheNextItem)
{
    uint8_t room[4096];
    for (const auto& [text, arrives] : {std::pair<std::string, size_t>{"a\xFFz", 1}, {std::string(2047, 'x'), 2046}}) {
        net_message = SZ_Over(room);
        MSG_WriteString(net_message, text.c_str());
        MSG_WriteByte(net_message, 7);
        MSG_BeginReading();
        // The first text ends early at its 0xFF byte, the second at the reader's limit of 2046
        // characters. The reader still has to skip to the terminating zero, or the next byte would
        // be 'z' or 'x' instead of 7.
        EXPECT_EQ(MSG_ReadString(), text.substr(0, arrives));
        EXPECT_EQ(MSG_ReadByte(), 7);
    }
}

TEST_F(Messages, PrintsJoinIntoOneString)
{
    for (const char* text : {"a", "b", "c"})
        SZ_Print(net_message, text);
    // Each print writes over the zero of the one before, so a single zero is left.
    EXPECT_THAT(Written(), ElementsAre('a', 'b', 'c', 0));
}

TEST_F(Messages, OverflowIsFatalUnlessAllowed)
{
    // Fifteen letters and the zero fill the 16 bytes exactly.
    SZ_Print(net_message, "fifteen letters");
    EXPECT_FATAL(MSG_WriteByte(net_message, 1), "SZ_GetSpace: overflow without allowoverflow set");

    net_message.allowoverflow = true;
    EXPECT_FATAL(SZ_GetSpace(net_message, 17), "SZ_GetSpace: 17 is > full buffer size");
    EXPECT_EQ(Printed([] { SZ_Print(net_message, "x"); }), "SZ_GetSpace: overflow");
    // An allowed overflow throws away what was written and starts again at the front.
    EXPECT_THAT(Written(), ElementsAre('x', 0));
    EXPECT_TRUE(net_message.overflowed);
}

} // namespace
