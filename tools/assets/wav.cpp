#include "assets/wav.h"

namespace assets {

namespace {

constexpr int FORMAT_PCM = 1;
constexpr int CUE_ID = 1;

void PutChunk(bytes_t& out, std::string_view tag, const bytes_t& body)
{
    PutName(out, tag, 4);
    PutI32(out, std::ssize(body));
    PutBytes(out, body);
    if (body.size() % 2 != 0)
        PutU8(out, 0);
}

bytes_t Format(const wav_t& wav)
{
    const int frame_bytes = wav.channels * wav.bits / 8;
    bytes_t out;
    PutI16(out, FORMAT_PCM);
    PutI16(out, wav.channels);
    PutI32(out, wav.rate);
    PutI32(out, int64_t{wav.rate} * frame_bytes);
    PutI16(out, frame_bytes);
    PutI16(out, wav.bits);
    return out;
}

bytes_t Cue(int frame)
{
    bytes_t out;
    PutI32(out, 1); // cue points
    PutI32(out, CUE_ID);
    PutI32(out, frame); // place in the play order
    PutName(out, "data", 4);
    PutI32(out, 0); // chunk start
    PutI32(out, 0); // block start
    PutI32(out, frame);
    return out;
}

// A labelled region of `frames` frames that starts at the cue point.
bytes_t Region(int frames)
{
    bytes_t label;
    PutI32(label, CUE_ID);
    PutI32(label, frames);
    PutName(label, "mark", 12); // the purpose, then an empty country, language, dialect and code page

    bytes_t out = ToBytes("adtl");
    PutChunk(out, "ltxt", label);
    return out;
}

bytes_t Samples(const wav_t& wav)
{
    bytes_t out;
    for (const int16_t sample : wav.samples) {
        if (wav.bits == 8)
            PutU8(out, (sample >> 8) + 128);
        else
            PutI16(out, sample);
    }
    return out;
}

} // namespace

bytes_t Wav(const wav_t& wav)
{
    bytes_t body = ToBytes("WAVE");
    PutChunk(body, "fmt ", Format(wav));
    if (wav.loop_start)
        PutChunk(body, "cue ", Cue(*wav.loop_start));
    if (wav.loop_length)
        PutChunk(body, "LIST", Region(*wav.loop_length));
    PutChunk(body, "data", Samples(wav));

    bytes_t out;
    PutChunk(out, "RIFF", body);
    return out;
}

} // namespace assets
