// A brush model's textures: their four mip levels, the sizes that the water and sky drawers need, and animations.

#include <algorithm>
#include <array>

#include "core/hooks.h"
#include "core/text.h"
#include "model/brush_lumps.h"

texture_t* r_notexture_mip;

namespace {

constexpr int TEXTURE_HEADER_BYTES = 40;
constexpr int TEXTURE_ALIGNMENT = 16;
constexpr int MISSING_TEXTURE = -1;
constexpr int SKY_WIDTH = 2 * SKY_SIZE;
constexpr int MAX_ANIMATION_FRAMES = 10;
constexpr int FRAME_TENTHS = 2; // tenths of a second for which each frame shows

// A texture as the file holds it.
struct file_texture_t {
    std::string_view name;
    int width, height;
    std::span<const uint8_t> levels[MIP_LEVELS];

    bool IsEmpty() const { return width == 0 || height == 0; }
    uint8_t Texel(int mip, int x, int y) const { return levels[mip][y * (width >> mip) + x]; }
};

// Of all four levels, each a quarter of the one before.
int64_t TexelCount(int width, int height)
{
    return int64_t{width} * height / 64 * 85;
}

// A texture on the hunk, whose texels are those that `texel(mip, x, y)` gives.
template <typename source_t>
texture_t* MakeTexture(int width, int height, const char* label, source_t texel)
{
    auto* const block = static_cast<uint8_t*>(Hunk_AllocName(sizeof(texture_t) + TexelCount(width, height), label));
    auto* const texture = reinterpret_cast<texture_t*>(block);
    texture->width = width;
    texture->height = height;

    uint32_t offset = sizeof(texture_t);
    for (int mip = 0; mip < MIP_LEVELS; mip++) {
        texture->offsets[mip] = offset;
        for (int y = 0; y < height >> mip; y++) {
            for (int x = 0; x < width >> mip; x++)
                block[offset++] = texel(mip, x, y);
        }
    }
    return texture;
}

file_texture_t ReadTexture(const byte_reader_t& lump, int offset)
{
    byte_reader_t header = lump.Slice(offset, TEXTURE_HEADER_BYTES, "a texture");
    file_texture_t texture{.name = header.Text(sizeof(texture_t::name)), .width = header.I32(), .height = header.I32()};
    const int name_length = std::ssize(texture.name);
    if (texture.width % TEXTURE_ALIGNMENT != 0 || texture.height % TEXTURE_ALIGNMENT != 0)
        Mod_Refuse("Texture %.*s is not 16 aligned", name_length, texture.name.data());
    if (texture.width < 0 || texture.height < 0 || int64_t{texture.width} * texture.height > lump.Size())
        lump.Fail("texture %.*s has a bad size", name_length, texture.name.data());

    for (int mip = 0; mip < MIP_LEVELS && !texture.IsEmpty(); mip++) {
        const int size = (texture.width >> mip) * (texture.height >> mip);
        texture.levels[mip] = lump.Slice(int64_t{offset} + header.U32(), size, "a mip level").Bytes(size);
    }
    return texture;
}

texture_t* Copied(const file_texture_t& from)
{
    return MakeTexture(from.width, from.height, loadname, [&](int mip, int x, int y) { return from.Texel(mip, x, y); });
}

// The water drawer reads rows of WATER_SIZE texels: a smaller texture is repeated, and of a larger one the corner
// shows.
texture_t* TiledToWater(const file_texture_t& from)
{
    return MakeTexture(WATER_SIZE, WATER_SIZE, loadname, [&](int mip, int x, int y) {
        return from.Texel(mip, x % (from.width >> mip), y % (from.height >> mip));
    });
}

texture_t* ResampledToSky(const file_texture_t& from)
{
    return MakeTexture(SKY_WIDTH, SKY_SIZE, loadname, [&](int mip, int64_t x, int64_t y) {
        return from.Texel(mip, x * from.width / SKY_WIDTH, y * from.height / SKY_SIZE);
    });
}

// A texture without texels counts as missing.
texture_t* LoadTexture(const file_texture_t& from)
{
    if (from.IsEmpty())
        return nullptr;
    const bool sky = from.name.starts_with("sky");
    const bool odd_water = from.name.starts_with('*') && (from.width != WATER_SIZE || from.height != WATER_SIZE);
    texture_t* const texture = sky ? ResampledToSky(from) : odd_water ? TiledToWater(from) : Copied(from);
    CopyText(texture->name, from.name);
    if (sky)
        hooks.sky_loaded(*texture);
    return texture;
}

// One ring of an animation: "+0name" to "+9name", or the alternate one, "+aname" to "+jname".
struct sequence_t {
    std::array<texture_t*, MAX_ANIMATION_FRAMES> frames;
    int count;

    // False when `digit` is not one of the ten from `first_digit` on.
    bool Add(texture_t* texture, char digit, char first_digit)
    {
        const int frame = digit - first_digit;
        if (frame < 0 || frame >= MAX_ANIMATION_FRAMES)
            return false;
        frames[frame] = texture;
        count = std::max(count, frame + 1);
        return true;
    }
};

void LinkSequence(const sequence_t& sequence, const sequence_t& other, const char* name)
{
    for (int i = 0; i < sequence.count; i++) {
        texture_t* const frame = sequence.frames[i];
        if (!frame)
            Mod_Refuse("Missing frame %i of %s", i, name);
        frame->anim_cycle = sequence.count * FRAME_TENTHS;
        frame->anim_start = i * FRAME_TENTHS;
        frame->anim_end = (i + 1) * FRAME_TENTHS;
        frame->anim_next = sequence.frames[(i + 1) % sequence.count];
        frame->anim_alt = other.frames[0];
    }
}

bool IsAnimated(const texture_t* texture)
{
    return texture && texture->name[0] == '+';
}

// Joins the first of `textures` and those after it that bear its name.
void LinkAnimation(std::span<texture_t*> textures)
{
    constexpr int NAME_START = 2; // after the plus and the digit
    const char* const name = textures[0]->name;
    sequence_t primary{};
    sequence_t alternate{};
    for (texture_t* const texture : textures) {
        if (!IsAnimated(texture) || K_strcmp(texture->name + NAME_START, name + NAME_START) != 0)
            continue;
        const char digit = texture->name[1];
        if (!primary.Add(texture, digit, '0') && !alternate.Add(texture, digit, 'A') &&
            !alternate.Add(texture, digit, 'a'))
            Mod_Refuse("Bad animating texture %s", name);
    }
    LinkSequence(primary, alternate, name);
    LinkSequence(alternate, primary, name);
}

} // namespace

void R_InitTextures()
{
    constexpr int SIZE = 16;
    r_notexture_mip = MakeTexture(SIZE, SIZE, "notexture", [](int mip, int x, int y) -> uint8_t {
        const int half = SIZE / 2 >> mip;
        return (y < half) == (x < half) ? 255 : 0;
    });
}

void Mod_ParseTextures(byte_reader_t lump)
{
    if (lump.Size() == 0)
        return;
    const int nummiptex = lump.I32();
    if (!RangeFits(0, nummiptex, lump.Remaining() / sizeof(int32_t)))
        lump.Fail("bad texture count %d", nummiptex);

    const auto textures = Hunk_AllocArray<texture_t*>(nummiptex, loadname);
    for (texture_t*& texture : textures) {
        if (const int dataofs = lump.I32(); dataofs != MISSING_TEXTURE)
            texture = LoadTexture(ReadTexture(lump, dataofs));
    }
    for (int i = 0; i < nummiptex; i++) {
        if (IsAnimated(textures[i]) && !textures[i]->anim_next)
            LinkAnimation(textures.subspan(i));
    }
    loadmodel->textures = textures.data();
    loadmodel->numtextures = nummiptex;
}
