/*
 * Checks each range against the bytes that are there, then gives out a view of them without
 * copying, so the data must outlive the view. Bytes advances the position; Slice leaves it alone.
 */
#include "core/byte_reader.h"

#include "core/system.h"
#include "core/text.h"

std::span<const uint8_t> byte_reader_t::Bytes(int64_t count)
{
    if (count < 0 || count > Remaining())
        Fail("the data is cut short");
    const auto taken = bytes.subspan(position, static_cast<size_t>(count));
    position += static_cast<int>(count);
    return taken;
}

std::string_view byte_reader_t::Text(int width)
{
    const auto field = Bytes(width);
    const std::string_view text{reinterpret_cast<const char*>(field.data()), field.size()};
    // Without a zero, find gives npos and the whole field is kept.
    return text.substr(0, text.find('\0'));
}

byte_reader_t byte_reader_t::Slice(int64_t offset, int64_t length, const char* what) const
{
    // Subtracting avoids the overflow that offset + length could cause.
    if (offset < 0 || length < 0 || length > Size() - offset)
        Fail("%s is out of bounds", what);
    return {bytes.subspan(static_cast<size_t>(offset), static_cast<size_t>(length)), name};
}

void byte_reader_t::Fail(const char* format, ...) const
{
    char fault[MAX_MESSAGE_TEXT];
    FORMAT_ARGUMENTS(fault, format);
    Sys_Error("%s: %s", name, fault);
}
