// Loads a mesh into one block of the cache. The file is read twice by the same code: first to check it and measure the
// block, then to fill it. So nothing is staged on the hunk, whose growth would push other blocks out of the cache.

#include <algorithm>
#include <utility>

#include "core/system.h"
#include "core/text.h"
#include "model/loader.h"
#include "model/mesh.h"
#include "model/normals.h"

namespace {

constexpr int ALIAS_VERSION = 6;
constexpr int MAX_SKIN_WIDTH = 16384; // a column and half a skin more must fit 16.16
constexpr double SIZE_SCALE = 1.0 / 11;
constexpr vec3_t MESH_REACH{16, 16, 16}; // every mesh has the same bounds

// Hands out the block's bytes in order. Without a block, it only counts them.
class block_writer_t {
public:
    explicit block_writer_t(void* block = nullptr) : base(static_cast<uint8_t*>(block)) {}

    int64_t Size() const { return size; }

    // Stores the `count` records that `read` gives, and returns the first one's offset. `read` may store more.
    template <typename reader_t>
    int Store(int count, reader_t read)
    {
        using record_t = decltype(read());
        static_assert(sizeof(record_t) % alignof(int) == 0);
        const int64_t offset = Reserve(count * int64_t{sizeof(record_t)});
        for (int i = 0; i < count; i++) {
            const record_t record = read();
            if (base)
                reinterpret_cast<record_t*>(base + offset)[i] = record;
        }
        return static_cast<int>(offset);
    }

    template <typename record_t>
    int Store(const record_t& record)
    {
        return Store(1, [&] { return record; });
    }

    // A skin's width is a multiple of 4, so the records after it stay aligned.
    int StoreSkin(std::span<const uint8_t> pixels)
    {
        const int64_t offset = Reserve(std::ssize(pixels));
        if (base)
            std::ranges::copy(pixels, base + offset);
        return static_cast<int>(offset);
    }

private:
    int64_t Reserve(int64_t bytes) { return std::exchange(size, size + bytes); }

    uint8_t* base;
    int64_t size = 0;
};

struct mesh_load_t {
    byte_reader_t file;
    const alias_file_header_t& header;
    block_writer_t block;
};

alias_file_header_t ReadHeader(byte_reader_t& file, model_t& model)
{
    alias_file_header_t header{
        .scale = file.Vec3(),
        .translate = file.Vec3(),
        .radius = file.F32(),
        .eye_position = file.Vec3(),
        .numskins = file.I32(),
        .skinwidth = file.I32(),
        .skinheight = file.I32(),
        .numverts = file.I32(),
        .numtris = file.I32(),
        .numframes = file.I32(),
    };
    model.frame_sync = file.I32() == SYNC_RANDOM ? SYNC_RANDOM : SYNC_TOGETHER;
    model.flags = file.I32();
    header.size = static_cast<float>(static_cast<double>(file.F32()) * SIZE_SCALE);
    return header;
}

void CheckHeader(const byte_reader_t& file, const alias_file_header_t& header)
{
    const char* const name = loadmodel->name;
    if (header.skinheight > MAX_SKIN_HEIGHT)
        Sys_Error("model %s has a skin taller than %d", name, MAX_SKIN_HEIGHT);
    if (header.numverts < 1)
        Sys_Error("model %s has no vertices", name);
    if (header.numverts > MAX_ALIAS_VERTS)
        Sys_Error("model %s has too many vertices", name);
    if (header.numtris < 1)
        Sys_Error("model %s has no triangles", name);
    if (header.skinwidth % 4 != 0)
        Mod_Refuse("Mod_LoadAliasModel: skinwidth not multiple of 4");
    if (header.numskins < 1)
        Mod_Refuse("Mod_LoadAliasModel: Invalid # of skins: %d\n", header.numskins);
    if (header.numframes < 1)
        Mod_Refuse("Mod_LoadAliasModel: Invalid # of frames: %d\n", header.numframes);
    if (header.skinwidth < 1 || header.skinwidth > MAX_SKIN_WIDTH || header.skinheight < 1)
        file.Fail("bad skin size %d x %d", header.skinwidth, header.skinheight);
}

alias_skin_desc_t Mod_LoadAliasSkin(mesh_load_t& load)
{
    return {ALIAS_SINGLE, load.block.StoreSkin(load.file.Bytes(load.header.skinwidth * load.header.skinheight))};
}

alias_skin_desc_t Mod_LoadAliasSkinGroup(mesh_load_t& load)
{
    const int count = Mod_ReadGroupSize(load.file);
    const alias_skin_group_t group{
        .numskins = count,
        .intervals = load.block.Store(count, [&] { return Mod_ReadInterval(load.file, "Mod_LoadAliasSkinGroup"); }),
        .skins = load.block.Store(count, [&] { return Mod_LoadAliasSkin(load); }),
    };
    return {ALIAS_GROUP, load.block.Store(group)};
}

alias_skin_desc_t ReadSkinEntry(mesh_load_t& load)
{
    return load.file.I32() == ALIAS_SINGLE ? Mod_LoadAliasSkin(load) : Mod_LoadAliasSkinGroup(load);
}

alias_stvert_t ReadStvert(mesh_load_t& load)
{
    return {
        .onseam = load.file.I32() & ALIAS_ON_SEAM,
        .s = std::clamp(load.file.I32(), 0, load.header.skinwidth - 1) << 16,
        .t = std::clamp(load.file.I32(), 0, load.header.skinheight - 1) << 16,
    };
}

alias_triangle_t ReadTriangle(mesh_load_t& load)
{
    alias_triangle_t triangle{.facesfront = load.file.I32()};
    for (int& vertex : triangle.vertindex) {
        vertex = load.file.I32();
        if (vertex < 0 || vertex >= load.header.numverts)
            load.file.Fail("a triangle has a bad vertex number");
    }
    return triangle;
}

alias_trivert_t ReadVertex(byte_reader_t& file)
{
    const auto bytes = file.Bytes(sizeof(alias_trivert_t));
    return {{bytes[0], bytes[1], bytes[2]}, std::min<uint8_t>(bytes[3], NUM_VERTEX_NORMALS - 1)};
}

// A corner of a bounding box: a vertex without a normal.
alias_trivert_t ReadCorner(byte_reader_t& file)
{
    alias_trivert_t corner = ReadVertex(file);
    corner.light_normal_index = 0;
    return corner;
}

alias_frame_desc_t Mod_LoadAliasSingleFrame(mesh_load_t& load)
{
    alias_frame_desc_t frame{ALIAS_SINGLE, ReadCorner(load.file), ReadCorner(load.file)};
    CopyText(frame.name, load.file.Text(sizeof frame.name));
    frame.frame = load.block.Store(load.header.numverts, [&] { return ReadVertex(load.file); });
    return frame;
}

alias_frame_desc_t Mod_LoadAliasGroup(mesh_load_t& load)
{
    const int count = Mod_ReadGroupSize(load.file);
    alias_frame_desc_t whole{ALIAS_GROUP, ReadCorner(load.file), ReadCorner(load.file)};
    const auto read_member = [&] {
        const alias_frame_desc_t member = Mod_LoadAliasSingleFrame(load);
        CopyText(whole.name, member.name);
        return alias_group_frame_t{member.bboxmin, member.bboxmax, member.frame};
    };
    const alias_frame_group_t group{
        .numframes = count,
        .intervals = load.block.Store(count, [&] { return Mod_ReadInterval(load.file, "Mod_LoadAliasGroup"); }),
        .frames = load.block.Store(count, read_member),
    };
    whole.frame = load.block.Store(group);
    return whole;
}

alias_frame_desc_t ReadFrameEntry(mesh_load_t& load)
{
    return load.file.I32() == ALIAS_SINGLE ? Mod_LoadAliasSingleFrame(load) : Mod_LoadAliasGroup(load);
}

// Reads all that follows the file's header, and returns the block's size.
int64_t WriteBlock(mesh_load_t load)
{
    // The offsets take the block's first bytes, though they are known only once the rest has been stored.
    load.block.Store(1, [&] {
        alias_model_header_t offsets{.model = load.block.Store(load.header)};
        offsets.skins = load.block.Store(load.header.numskins, [&] { return ReadSkinEntry(load); });
        offsets.stverts = load.block.Store(load.header.numverts, [&] { return ReadStvert(load); });
        offsets.triangles = load.block.Store(load.header.numtris, [&] { return ReadTriangle(load); });
        offsets.frames = load.block.Store(load.header.numframes, [&] { return ReadFrameEntry(load); });
        return offsets;
    });
    return load.block.Size();
}

} // namespace

void Mod_LoadAliasModel(model_t& model, byte_reader_t file)
{
    Mod_ExpectVersion(file, ALIAS_VERSION);
    const alias_file_header_t header = ReadHeader(file, model);
    CheckHeader(file, header);

    const int64_t size = WriteBlock({file, header, block_writer_t{}});
    WriteBlock({file, header, block_writer_t{Cache_Alloc(model.cache, size, loadname)}});

    model.type = MODEL_ALIAS;
    model.numframes = header.numframes;
    model.mins = -MESH_REACH;
    model.maxs = MESH_REACH;
}
