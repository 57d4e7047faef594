// Numbers, tokens, arguments and paths.

#include <gmock/gmock.h>

#include "core/arguments.h"
#include "core/path.h"
#include "core/text.h"
#include "core/token.h"

namespace {

using testing::ElementsAre;

std::vector<std::string> Tokens(const char* text)
{
    std::vector<std::string> tokens;
    // COM_Parse returns the place after the token, or null at the end, and leaves the token in
    // com_token, which has to be copied before the next call. Testing the pointer and not the text
    // lets empty quoted tokens through.
    while ((text = COM_Parse(text)))
        tokens.emplace_back(com_token);
    return tokens;
}

TEST(Numbers, AreReadUpToTheFirstStrangeCharacter)
{
    const struct {
        const char* text;
        int integer;
        float real;
    } cases[] = {
        {"-0x1F", -31, -31}, {"'A", 65, 65},   {"-'A", -65, -65},   {" 12", 0, 0}, {"12abc", 12, 12},
        {"1.25", 1, 1.25f},  {"-.5", 0, -0.5}, {"1.2.3", 1, 12.3f}, {"", 0, 0},    {"0xa.8", 10, 10},
    };
    // In "1.2.3" the last point counts: the digits 123 with one of them behind it give 12.3. A
    // leading blank is already a strange character, so " 12" is 0.
    for (const auto& [text, integer, real] : cases) {
        EXPECT_EQ(K_atoi(text), integer) << text;
        EXPECT_FLOAT_EQ(K_atof(text), real) << text;
    }
    // 4294967297 is 2^32 + 1, and the result keeps the low 32 bits.
    EXPECT_EQ(K_atoi("4294967297"), 1);
}

TEST(Text, ComparesWithoutOrderAndFoldsOnlyAscii)
{
    // Any difference gives -1, whichever text is greater, so the result tells equality but cannot
    // sort.
    EXPECT_EQ(K_strcmp("b", "a"), -1);
    EXPECT_EQ(K_strncmp("abX", "abY", 2), 0);
    EXPECT_EQ(K_strcasecmp("Echo", "eCHO"), 0);
    EXPECT_EQ(K_strcasecmp("echo", "echoes"), -1);
    // These two are 32 apart, just like a small letter and its capital, so folding by that
    // distance alone would make them equal.
    EXPECT_EQ(K_strcasecmp("{", "["), -1);
}

TEST(Text, IsCutToItsBufferAndSaysSo)
{
    char text[4];
    EXPECT_TRUE(CopyText(text, "ab"));
    EXPECT_FALSE(AppendText(text, "cd"));
    EXPECT_STREQ(text, "abc");
    EXPECT_FALSE(FormatText(text, "%i", 1234));
    EXPECT_STREQ(text, "123");

    K_strncpy(text, "xyz", 2);
    // Two characters are copied and no zero is added, so the '3' and the zero of "123" remain.
    EXPECT_STREQ(text, "xy3");
}

TEST(Tokens, SplitAtBlanksQuotesAndPunctuation)
{
    EXPECT_THAT(Tokens("say \"hi there\""), ElementsAre("say", "hi there"));
    EXPECT_THAT(Tokens("a:b{'c')"), ElementsAre("a", ":", "b", "{", "'", "c", "'", ")"));
    EXPECT_THAT(Tokens("a // b\n/c\xC8z"), ElementsAre("a", "/c", "z"));
    EXPECT_THAT(Tokens("\"\" \"open"), ElementsAre("", "open"));
    // What exceeds 1023 characters is dropped and does not turn into a token of its own.
    EXPECT_THAT(Tokens((std::string(3000, 'x') + " y").c_str()), ElementsAre(std::string(1023, 'x'), "y"));
}

TEST(Arguments, SafeModeAddsItsOptionsAndASetIsChosen)
{
    const char* argv[] = {"-game", "-safe", "-vanti", "-zone"};
    COM_InitArgv(4, argv);
    // Safe mode adds seven options behind the four given, which is why "-nosound" is found at 6.
    // The command line below keeps to the given words.
    EXPECT_EQ(com_argc, 11);
    EXPECT_EQ(COM_CheckParm("-nosound"), 6);
    EXPECT_EQ(COM_CheckParm("-game"), 0) << "the program's name is no option";
    EXPECT_EQ(COM_ParmValue("-dibonly"), nullptr);
    EXPECT_STREQ(com_cmdline, "-game -safe -vanti -zone ");
    EXPECT_TRUE(vanti && !tessaly && !standard_kelvo);

    const std::vector<const char*> many(70, "0123456789");
    COM_InitArgv(70, many.data());
    EXPECT_EQ(com_argc, 50);
    // 70 words of 10 characters, each with a blank, would need 770.
    EXPECT_EQ(K_strlen(com_cmdline), 255);
}

TEST(Paths, GetAnExtensionOnlyWhenTheyLackOne)
{
    for (const auto& [given, expected] : {std::pair{"demo1", "demo1.dem"},
                                          {"demo1.x", "demo1.x"},
                                          {"dir.x/demo1", "dir.x/demo1.dem"},
                                          {".a", ".a.dem"},
                                          {"", ".dem"}}) {
        char path[16];
        CopyText(path, given);
        EXPECT_TRUE(COM_DefaultExtension(path, ".dem"));
        EXPECT_STREQ(path, expected);
    }
    char full[8] = "demo1";
    // "demo1.dem" and its zero need 10 bytes, and there are 8.
    EXPECT_FALSE(COM_DefaultExtension(full, ".dem"));
}

TEST(Paths, HaveABaseName)
{
    for (const auto& [path, expected] :
         {std::pair{"maps/start.bsp", "start"}, {"progs.dat", "progs"}, {"maps/.bsp", "?model?"}, {"x", "?model?"}}) {
        char base[32];
        COM_FileBase(path, base);
        EXPECT_STREQ(base, expected);
    }
}

} // namespace
