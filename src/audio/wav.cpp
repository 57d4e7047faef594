// The WAV reader. A file is a list of chunks, each a four-letter tag, a length and a body padded to an even size; the
// "RIFF" chunk holds a list of its own. No length is believed beyond the end of the file.

#include "audio/wav.h"

#include <algorithm>
#include <cstring>

#include "core/byte_reader.h"
#include "core/console.h"
#include "core/system.h"
#include "core/text.h"

namespace {

using bytes_t = std::span<const uint8_t>;

constexpr size_t TAG_BYTES = 4;
constexpr size_t CHUNK_HEADER_BYTES = 8;
constexpr size_t FORMAT_BYTES = 16;
constexpr int PCM_FORMAT = 1;
constexpr size_t CUE_LOOP_START_OFFSET = 24;
constexpr size_t LIST_LOOP_LENGTH_OFFSET = 16;
constexpr size_t LIST_MARK_OFFSET = 20;

struct chunk_t {
    bytes_t body; // as much of it as the file holds
    int stated_length;
    size_t start; // of the body, in the file
};

// The chunks whose headers lie between two offsets of a file.
struct chunk_list_t {
    bytes_t file;
    size_t start;
    size_t end;
};

bool HasTag(bytes_t bytes, size_t offset, const char* tag)
{
    return offset + TAG_BYTES <= bytes.size() && std::memcmp(&bytes[offset], tag, TAG_BYTES) == 0;
}

std::optional<int> WordAt(bytes_t bytes, size_t offset)
{
    if (offset + sizeof(int32_t) > bytes.size())
        return std::nullopt;
    return byte_reader_t(bytes.subspan(offset), "WAV").I32();
}

size_t OffsetAfter(const chunk_t& chunk)
{
    return chunk.start + chunk.body.size() + chunk.body.size() % 2;
}

std::optional<chunk_t> FindChunk(const chunk_list_t& list, const char* tag)
{
    for (size_t offset = list.start; offset + CHUNK_HEADER_BYTES <= list.end;) {
        const int length = WordAt(list.file, offset + TAG_BYTES).value_or(-1);
        if (length < 0)
            break;
        const bytes_t rest = list.file.subspan(offset + CHUNK_HEADER_BYTES);
        const chunk_t chunk = {rest.first(std::min<size_t>(length, rest.size())), length, offset + CHUNK_HEADER_BYTES};
        if (HasTag(list.file, offset, tag))
            return chunk;
        offset = OffsetAfter(chunk);
    }
    return std::nullopt;
}

std::nullopt_t Refuse(const char* reason)
{
    Con_Printf("%s\n", reason);
    return std::nullopt;
}

// Gives the rate, the bits and the channels, as they are: only a width of 0, which would leave the samples uncounted,
// is refused here.
std::optional<wav_t> ParseFormat(const char* name, const chunk_list_t& list)
{
    const auto chunk = FindChunk(list, "fmt ");
    if (!chunk)
        return Refuse("Missing fmt chunk");
    if (chunk->body.size() < FORMAT_BYTES)
        return Refuse(va("Sound %s has a short fmt chunk", name));

    byte_reader_t format(chunk->body, name);
    if (format.I16() != PCM_FORMAT)
        return Refuse("Microsoft PCM format only");
    const int channels = format.I16();
    const int rate = format.I32();
    format.Skip(6); // the bytes per second and per frame, which follow from the rest
    const int bits = format.I16();

    if (bits < 8)
        return Refuse(va("Sound %s is neither 8-bit nor 16-bit", name));
    return wav_t{.rate = rate, .bits = bits, .width = bits / 8, .channels = channels, .loop_start = NO_LOOP};
}

struct loop_t {
    int start = NO_LOOP;
    std::optional<int64_t> end; // the sound's end, in frames, when the loop's length is given
};

// A "cue " chunk gives the loop's start. A marked "LIST" chunk after it gives the loop's length, and the sound ends
// where the loop does. Neither is measured against the data here.
loop_t ParseLoop(const chunk_list_t& list)
{
    const auto cue = FindChunk(list, "cue ");
    const auto start = cue ? WordAt(cue->body, CUE_LOOP_START_OFFSET) : std::nullopt;
    if (!start)
        return {};

    const auto label = FindChunk({list.file, OffsetAfter(*cue), list.end}, "LIST");
    if (!label || !HasTag(label->body, LIST_MARK_OFFSET, "mark"))
        return {.start = *start};
    const int length = *WordAt(label->body, LIST_LOOP_LENGTH_OFFSET); // held, since the mark after it is
    return {.start = *start, .end = int64_t{*start} + length};
}

} // namespace

std::optional<wav_t> S_ParseWav(const char* name, bytes_t file)
{
    const auto riff = FindChunk({file, 0, file.size()}, "RIFF");
    if (!riff || !HasTag(riff->body, 0, "WAVE"))
        return Refuse("Missing RIFF/WAVE chunks");
    const chunk_list_t list = {file, riff->start + TAG_BYTES, riff->start + riff->body.size()};

    auto wav = ParseFormat(name, list);
    if (!wav)
        return std::nullopt;
    const loop_t loop = ParseLoop(list);
    const auto data = FindChunk(list, "data");
    if (!data)
        return Refuse("Missing data chunk");

    // The loop must end inside the data that the chunk states; the file may hold less of it.
    const int stated_samples = data->stated_length / wav->width;
    if (loop.end && (*loop.end < 0 || *loop.end > stated_samples))
        Sys_Error("Sound %s has a bad loop length", name);
    const int held_samples = static_cast<int>(data->body.size()) / wav->width;
    wav->samples = static_cast<int>(std::min<int64_t>(loop.end.value_or(held_samples), held_samples));
    wav->loop_start = loop.start;
    wav->data = data->body;
    return wav;
}
