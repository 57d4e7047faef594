// The search path, archives, the lump file, and writing.

#include <gmock/gmock.h>

#include "assets/pak.h"
#include "assets/wad.h"
#include "core/file_writer.h"
#include "core/files.h"
#include "core/wad.h"
#include "support/core.h"

namespace {

using assets::bytes_t;
using assets::ToBytes;

std::string Load(const std::string& name)
{
    // The contents are read as a C string, so they end at the first zero byte. An empty file gives
    // "", which keeps it apart from one that was not found.
    const loaded_file_t file = COM_LoadTempFile(name.c_str());
    return file ? reinterpret_cast<const char*>(file->data()) : "missing";
}

// An archive whose files all hold `text`.
bytes_t Archive(const std::vector<std::string>& names, std::string_view text)
{
    assets::files_t files;
    for (const std::string& name : names)
        files.push_back({name, ToBytes(text)});
    return assets::Pak(files);
}

// Takes the bytes by value, so one good archive can serve as the base for several damaged ones.
bytes_t Patched(bytes_t bytes, size_t offset, int64_t value)
{
    assets::PatchI32(bytes, offset, value);
    return bytes;
}

TEST(SearchPath, LaterDirectoriesAndHigherArchivesComeFirst)
{
    const TempDir base;
    // Each later letter is missing from one more source, so each load shows which source comes
    // next. pak3 is never reached, because pak2 does not exist.
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        base.Write(std::string{"ym1/"} + name, "loose");
    base.Write("ym1/pak0.pak", Archive({"a", "b", "c", "d", "e"}, "pak0"));
    base.Write("ym1/pak1.pak", Archive({"a", "b", "c", "d"}, "pak1"));
    base.Write("ym1/pak3.pak", Archive({"a", "b", "c", "d", "e", "f"}, "after a gap"));
    base.Write("vanti/pak0.pak", Archive({"a", "b", "c"}, "vanti"));
    base.Write("tessaly/pak0.pak", Archive({"a", "b"}, "tessaly"));
    base.Write("mod/a", "mod");
    // The order of -tessaly and -vanti here does not decide the search: tessaly comes first either
    // way. The slash at the end must not show up in com_gamedir.
    const Core core{{}, {"-game", "mod", "-tessaly", "-vanti", "-basedir", base.Path().string() + "/"}};

    EXPECT_THAT((std::array{Load("a"), Load("b"), Load("c"), Load("d"), Load("e"), Load("f"), Load("E")}),
                testing::ElementsAre("mod", "tessaly", "vanti", "pak1", "pak0", "loose", "missing"));
    EXPECT_EQ(com_gamedir, (base.Path() / "mod").string());
}

TEST(SearchPath, CanBeReplacedAndSkippedForTheProgram)
{
    const TempDir base;
    base.Write("first/progs.dat", "first");
    base.Write("x.pak", Archive({"progs.dat", "other"}, "archive"));
    const std::string first = base.Path() / "first";
    const std::string archive = base.Path() / "x.pak";
    Core core{GameData::Minimal(), {"-path", first, archive, "-proghack"}};

    // The directory given last is searched first. With -proghack, progs.dat still comes from the
    // directory behind the archive, while other files are taken from the archive.
    EXPECT_EQ(core.Run("path"), "Current search path:\n" + archive + " (2 files)\n" + first + "\n");
    EXPECT_EQ(Load("progs.dat"), "first");
    EXPECT_EQ(Load("other"), "archive");
    // The game data has its own directory, which -path has taken out of the search.
    EXPECT_EQ(Load("gfx.wad"), "missing");
}

TEST(SearchPath, FindsOnlyPlainFilesInsideItsDirectories)
{
    const Core core;
    core.dir.Write("secret", "outside");
    core.dir.Write("ym1/maps/a..b", "dots");
    core.dir.Write("ym1/empty", "");
    EXPECT_EQ(Load("maps/a..b"), "dots");
    EXPECT_EQ(Load("empty"), "");
    // A ".." is refused as a part of the path, though two dots within a name are fine. A directory
    // is not a file, and the last name is too long, although its slashes would otherwise lead to
    // the file "empty".
    for (const std::string& name :
         arguments_t{"../secret", "maps/../../secret", "maps", std::string(600, '/') + "empty"})
        EXPECT_EQ(Load(name), "missing") << name;
}

TEST(SearchPath, AStreamStartsAtItsFile)
{
    const Core core{GameData{}.Add("a", "first").Add("b", "second")};
    stream_t stream;
    // The result is the file's length, 6 for "second". Loading "a" from the same archive in
    // between must not move the stream.
    ASSERT_EQ(COM_FOpenFile("b", stream), 6);
    EXPECT_EQ(Load("a"), "first");
    EXPECT_EQ(std::getc(stream.get()), 's');
}

TEST(Files, EighteenHandlesAreAllThereAre)
{
    const Core core; // its archive holds one
    const std::string path = core.dir.Path() / "ym1/pak0.pak";
    int handle = NO_FILE;
    // Handle 1 belongs to the archive, so 17 more can be opened, up to 18.
    for (int expected = 2; expected <= 18; expected++) {
        Sys_FileOpenRead(path.c_str(), handle);
        EXPECT_EQ(handle, expected);
    }
    // Asking whether a file exists still works when no handle is left.
    EXPECT_EQ(Sys_FileTime(path.c_str()), 1);
    // The file does not exist either, but the lack of a handle is noticed first.
    EXPECT_FATAL(Sys_FileOpenRead("no such file", handle), "out of handles");
}

// Nine archives keep nine handles, and the look-up of a tenth gives back the one it tried. Nine are left.
TEST(Archives, NineOfThemLeaveNineHandlesForTheFilesBesideThem)
{
    const TempDir base;
    for (int number = 0; number < 9; number++) {
        const std::string digit = std::to_string(number);
        base.Write("ym1/pak" + digit + ".pak", Archive({"in" + digit, "shared"}, "archive " + digit));
    }
    base.Write("ym1/config.cfg", "loose");
    const Core core{{}, {"-basedir", base.Path().string()}};

    for (int number = 0; number < 9; number++)
        EXPECT_EQ(Load("in" + std::to_string(number)), "archive " + std::to_string(number));
    EXPECT_EQ(Load("shared"), "archive 8");
    EXPECT_EQ(Load("config.cfg"), "loose");
    stream_t stream;
    // The length of "archive 4" is 9. That the next handle is 10 shows that neither this stream
    // nor the loads before it keep one.
    EXPECT_EQ(COM_FOpenFile("in4", stream), 9);

    const std::string path = base.Path() / "ym1/config.cfg";
    int handle = NO_FILE;
    for (int expected = 10; expected <= 18; expected++) {
        Sys_FileOpenRead(path.c_str(), handle);
        EXPECT_EQ(handle, expected);
    }
    EXPECT_FATAL(Sys_FileOpenRead(path.c_str(), handle), "out of handles");
}

TEST(Archives, ADamagedDirectoryIsFatal)
{
    const bytes_t good = Archive({"a"}, "text");
    // An archive's header holds its mark at 0, the directory's offset at 4 and its length at 8,
    // with 64 bytes to an entry. The count is checked before the bounds, so 2049 entries get their
    // own message. 128 claims two entries where there is one, and INT32_MAX plus any length would
    // overflow a 32-bit sum.
    const std::pair<bytes_t, const char*> cases[] = {
        {ToBytes("PACK"), "pak0.pak is not a packfile"},
        {Patched(good, 0, 0), "pak0.pak is not a packfile"},
        {Patched(good, 8, 2049 * 64), "pak0.pak has 2049 files"},
        {Patched(good, 8, -64), "pak0.pak: the directory is out of bounds"},
        {Patched(good, 8, 128), "pak0.pak: the directory is out of bounds"},
        {Patched(good, 4, INT32_MAX), "pak0.pak: the directory is out of bounds"},
    };
    const TempDir base;
    for (const auto& [bytes, message] : cases) {
        base.Write("ym1/pak0.pak", bytes);
        // Archives are opened while Core is built, so the error comes from its constructor.
        EXPECT_FATAL(Core({}, {"-basedir", base.Path()}), message);
    }
}

TEST(Archives, ADamagedEntryIsFatalOnlyWhenOpened)
{
    const TempDir base;
    const bytes_t archive = Archive({"bad", "good"}, std::string(20000, 'x'));
    // The length of a file stands 60 bytes into its 64-byte entry; the first entry is that of
    // "bad".
    base.Write("ym1/pak0.pak", Patched(archive, assets::PeekI32(archive, 4) + 60, INT32_MAX));
    const Core core{{}, {"-basedir", base.Path()}};
    EXPECT_EQ(Load("good").size(), 20000U);
    EXPECT_FATAL(Load("bad"), "pak0.pak: bad is out of bounds");

    // The directory was read at the start and still promises all of "good", but 30000 bytes cannot
    // hold two files of 20000. The failure shows only when the data is read.
    std::filesystem::resize_file(base.Path() / "ym1/pak0.pak", 30000);
    EXPECT_FATAL(Load("good"), "couldn't read all of good");
}

TEST(LumpFile, FindsLumpsInAnyCaseAndChecksThemWhenAsked)
{
    const bytes_t picture = assets::Picture({2, 3, 9});
    // Sixteen letters fill the name field and leave no room for a terminator, so the look-up must
    // not rely on one.
    const bytes_t wad = assets::Wad({{"SixteenLettersXX", ToBytes("abc")},
                                     {"pic", picture, assets::LUMP_PICTURE},
                                     {"tall", Patched(picture, 4, 1000), assets::LUMP_PICTURE},
                                     {"long", {}}});
    const Core core{GameData{}
                        .Add("gfx.wad", Patched(wad, assets::PeekI32(wad, 8) + 3 * 32 + 8, 1000))
                        .Add("short.wad", "WAD2")
                        .Add("negative.wad", Patched(wad, 4, -1))
                        .Add("many.wad", Patched(wad, 4, 1 << 27))};
    // Loading succeeds although "tall" and "long" are damaged: a lump is checked when it is looked
    // up.
    W_LoadWadFile("gfx.wad");

    EXPECT_THAT(W_GetLumpName("sixteenlettersxx"), testing::ElementsAre('a', 'b', 'c'));
    EXPECT_THAT(W_GetPicture("PIC"), testing::FieldsAre(2, 3, testing::Pointee(9)));
    EXPECT_FATAL(W_GetPicture("tall"), "gfx.wad: picture tall of 2 x 1000 is out of bounds");
    EXPECT_FATAL(W_GetLumpName("long"), "gfx.wad: long is out of bounds");
    EXPECT_FATAL(W_GetLumpName("None"), "W_GetLumpinfo: None not found");
    EXPECT_FATAL(W_LoadWadFile("short.wad"), "Wad file short.wad doesn't have WAD2 id");
    EXPECT_FATAL(W_LoadWadFile("negative.wad"), "negative.wad: the directory is out of bounds");
    EXPECT_FATAL(W_LoadWadFile("many.wad"), "many.wad: the directory is out of bounds");
}

TEST(Writing, TheEarlierFileStaysWholeUntilTheNewOneIs)
{
    const Core core;
    ASSERT_TRUE(COM_WriteFile("x", ToBytes("earlier")));
    {
        // The writer goes out of scope without being completed, which must remove its temporary
        // file and leave x as it was.
        file_writer_t unfinished;
        ASSERT_TRUE(unfinished.Open((core.dir.Path() / "ym1/x").c_str()));
        unfinished.Write(bytes_t(100000, 'x'));
        EXPECT_EQ(core.dir.Read("ym1/x"), "earlier");
    }
    EXPECT_FALSE(core.dir.Has("ym1/x.tmp"));

    // Each write to /dev/full fails as on a full disk. The link sits where the temporary file
    // goes, so opening works and writing does not.
    std::filesystem::create_symlink("/dev/full", core.dir.Path() / "ym1/x.tmp");
    EXPECT_THAT(Printed([] { EXPECT_FALSE(COM_WriteFile("x", ToBytes("later"))); }),
                testing::EndsWith("Couldn't write x.\n"));
    EXPECT_EQ(core.dir.Read("ym1/x"), "earlier");
    // A failed write returns false, but a file that cannot be opened for writing is fatal.
    EXPECT_FATAL((void)COM_WriteFile("none/x", {}), "ym1/none/x: No such file or directory");
}

} // namespace
