// Loads a sprite onto the hunk.

#include "model/loader.h"
#include "model/sprite.h"

namespace {

constexpr int SPRITE_VERSION = 1;
constexpr int SINGLE_FRAME = 0;
constexpr int MIN_ENTRY_BYTES = 20;    // a type, an origin and a size
constexpr int MAX_SPRITE_SIDE = 32767; // texels: the drawer counts them in 16.16

// The origin is the offset of the top left corner, and the other two edges follow from the size:
// left -8, up 10 and a size of 16 x 16 give right 8 and down -6.
sprite_frame_t Mod_LoadSpriteFrame(byte_reader_t& file)
{
    // Widened to 64 bits, so that adding the width or taking off the height cannot overflow,
    // whatever the file holds.
    const int64_t left = file.I32();
    const int64_t up = file.I32();
    const int width = file.I32();
    const int height = file.I32();
    // The upper limit also keeps width * height within an int: 32767 squared is 1073676289.
    if (width < 0 || width > MAX_SPRITE_SIDE || height < 0 || height > MAX_SPRITE_SIDE)
        file.Fail("bad frame size %d x %d", width, height);
    return {
        .width = width,
        .height = height,
        .up = static_cast<float>(up),
        .down = static_cast<float>(up - height),
        .left = static_cast<float>(left),
        .right = static_cast<float>(left + width),
        .pixels = Mod_KeepBytes(file.Bytes(width * height)),
    };
}

std::span<sprite_frame_t> LoadFrames(byte_reader_t& file, int count)
{
    const auto frames = Hunk_AllocArray<sprite_frame_t>(count, loadname);
    for (sprite_frame_t& frame : frames)
        frame = Mod_LoadSpriteFrame(file);
    return frames;
}

sprite_group_t Mod_LoadSpriteGroup(byte_reader_t& file)
{
    // In the file all the intervals come before the first frame, so they are read first.
    const int count = Mod_ReadGroupSize(file);
    const auto intervals = Hunk_AllocArray<float>(count, loadname);
    for (float& interval : intervals)
        interval = Mod_ReadInterval(file, "Mod_LoadSpriteGroup");
    return {intervals, LoadFrames(file, count)};
}

std::span<sprite_group_t> LoadEntries(byte_reader_t& file, int count)
{
    if (count < 1)
        Mod_Refuse("Mod_LoadSpriteModel: Invalid # of frames: %d\n", count);
    // Checked before allocating, so that a damaged count cannot claim the hunk: 100 bytes left
    // allow 5 entries at most.
    if (count > file.Remaining() / MIN_ENTRY_BYTES)
        file.Fail("too short for its %d frames", count);

    const auto entries = Hunk_AllocArray<sprite_group_t>(count, loadname);
    // Any type but 0 is read as a group. A single frame leaves its intervals empty.
    for (sprite_group_t& entry : entries)
        entry = file.I32() == SINGLE_FRAME ? sprite_group_t{.frames = LoadFrames(file, 1)} : Mod_LoadSpriteGroup(file);
    return entries;
}

} // namespace

void Mod_LoadSpriteModel(model_t& model, byte_reader_t file)
{
    Mod_ExpectVersion(file, SPRITE_VERSION);
    sprite_t& sprite = Hunk_AllocArray<sprite_t>(1, loadname)[0];
    sprite.type = file.I32();
    file.Skip(sizeof(float)); // a radius
    sprite.maxwidth = file.I32();
    sprite.maxheight = file.I32();
    sprite.numframes = file.I32();
    sprite.beam_length = file.F32();
    model.frame_sync = file.I32() == SYNC_RANDOM ? SYNC_RANDOM : SYNC_TOGETHER;
    // Only the pointer is kept, so numframes is its bound; a group counts as one.
    sprite.frames = LoadEntries(file, sprite.numframes).data();

    // Halves round down, and the width serves both horizontal axes: 64 x 33 gives maxs of 32, 32,
    // 16.
    const int half_width = sprite.maxwidth / 2;
    const int half_height = sprite.maxheight / 2;
    model.maxs = {static_cast<float>(half_width), static_cast<float>(half_width), static_cast<float>(half_height)};
    model.mins = -model.maxs;
    model.type = MODEL_SPRITE;
    model.numframes = sprite.numframes;
    // Mod_Sprite casts this pointer back to a sprite_t.
    model.cache.data = &sprite;
}
