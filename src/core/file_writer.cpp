// A stream remembers a failed write, so the writes themselves check nothing: Commit asks once.

#include "core/file_writer.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "core/text.h"

namespace {

// A rename would replace a write-protected file, which its owner meant to keep.
bool MayReplace(const char* path)
{
    const int descriptor = open(path, O_WRONLY | O_NONBLOCK);
    if (descriptor < 0)
        return errno == ENOENT;
    close(descriptor);
    return true;
}

// The new name reaches storage with its directory. The target may be switched off at any moment.
void SyncDirectoryOf(std::string_view path)
{
    path_t directory;
    CopyText(directory, path.substr(0, path.rfind('/')));
    const int descriptor = open(directory.data(), O_RDONLY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

bool file_writer_t::Open(const char* file_path)
{
    Discard();
    errno = ENAMETOOLONG;
    if (CopyText(path, file_path) && FormatText(draft_path, "%s.tmp", file_path) && MayReplace(file_path))
        stream.reset(std::fopen(draft_path.data(), "wb"));
    return stream != nullptr;
}

void file_writer_t::Write(std::span<const uint8_t> bytes)
{
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), stream.get());
}

void file_writer_t::Printf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stream.get(), format, arguments);
    va_end(arguments);
}

void file_writer_t::WriteQuoted(std::string_view text)
{
    std::fputc('"', stream.get());
    for (const char c : text)
        std::fputc(c == '"' ? '\'' : c == '\n' ? ' ' : c, stream.get());
    std::fputc('"', stream.get());
}

bool file_writer_t::Commit()
{
    FILE* file = stream.release();
    const bool stored = std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!stored || !closed || std::rename(draft_path.data(), path.data()) != 0) {
        std::remove(draft_path.data());
        return false;
    }
    SyncDirectoryOf(path.data());
    return true;
}

void file_writer_t::Discard()
{
    if (!stream)
        return;
    stream.reset();
    std::remove(draft_path.data());
}
