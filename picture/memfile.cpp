// Memory files: a regular data file of bounded size read whole into one malloc'd block.
// The open never blocks and the kind and size come from the open descriptor, so nothing
// is read from a FIFO, a device or a directory, and an oversized file costs nothing.
#include "picture/memfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "picture/file_io.h"

namespace {

// Forms "<dir>/<name>" in a malloc'd buffer sized for both parts, so any directory fits;
// the system refuses a name longer than its own limit (ENAMETOOLONG).
MallocPtr<char> memfile_path(const char* dir, const char* name)
{
    const std::size_t length = std::strlen(dir) + 1 + std::strlen(name);
    MallocPtr<char> path(static_cast<char*>(std::malloc(length + 1)));
    if (path != nullptr) {
        std::snprintf(path.get(), length + 1, "%s/%s", dir, name);
    }
    return path;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            file_close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

const char* kind_name(FileKind kind)
{
    switch (kind) {
    case FileKind::directory: return "a directory";
    case FileKind::fifo: return "a FIFO";
    case FileKind::device: return "a device";
    case FileKind::socket: return "a socket";
    default: return "something else";
    }
}

LoadFailure system_failure(int error_number)
{
    return error_number == ENOENT ? LoadFailure::missing : LoadFailure::unreadable;
}

// Reads exactly size bytes, then checks that the file ends there: a file that shrinks
// or grows while it is read is refused rather than cut or padded.
LoadError read_exactly(int fd, std::uint8_t* data, std::int64_t size)
{
    LoadError error;
    std::int64_t done = 0;
    while (done < size) {
        const std::int64_t got = file_read(fd, data + done, static_cast<std::size_t>(size - done));
        if (got <= 0) {
            error.failure = got < 0 ? LoadFailure::unreadable : LoadFailure::changed_size;
            error.system_error = errno;
            return error;
        }
        done += got;
    }
    std::uint8_t probe;
    const std::int64_t extra = file_read(fd, &probe, 1);
    if (extra != 0) {
        error.failure = extra < 0 ? LoadFailure::unreadable : LoadFailure::changed_size;
        error.system_error = errno;
    }
    return error;
}

// Opens, checks and reads path; the file is closed again whatever happens.
MemFileRead memfile_fill(const char* path)
{
    MemFileRead result;
    LoadError& error = result.error;
    const Descriptor fd(file_open_read(path));
    if (fd.get() < 0) {
        error.system_error = errno;
        error.failure = system_failure(error.system_error);
        return result;
    }
    const std::optional<FileStatus> status = file_status(fd.get());
    if (!status) {
        error.system_error = errno;
        error.failure = LoadFailure::unreadable;
        return result;
    }
    if (status->kind != FileKind::regular) {
        error.failure = LoadFailure::not_regular;
        error.detail = kind_name(status->kind);
        return result;
    }
    if (status->size > MEMFILE_SIZE_MAX) {
        error.failure = LoadFailure::too_large;
        error.size = status->size;
        return result;
    }
    MemFilePtr memfile(static_cast<MemFile*>(std::calloc(1, sizeof(MemFile))));
    // malloc(0) may give null; one byte keeps an empty file's block real and freeable.
    if (memfile != nullptr) {
        memfile->data =
            static_cast<std::uint8_t*>(std::malloc(status->size > 0 ? status->size : 1));
    }
    if (memfile == nullptr || memfile->data == nullptr) {
        error.failure = LoadFailure::out_of_memory;
        return result;
    }
    error = read_exactly(fd.get(), memfile->data, status->size);
    if (!error.failed()) {
        memfile->size = static_cast<std::int32_t>(status->size);
        memfile->pos = 0;
        result.file = std::move(memfile);
    }
    return result;
}

}  // namespace

MemFileRead memfile_read(const char* dir, const char* name)
{
    MallocPtr<char> path = memfile_path(dir, name);
    if (path == nullptr) {
        MemFileRead failed;
        failed.error.failure = LoadFailure::out_of_memory;
        return failed;
    }
    MemFileRead result = memfile_fill(path.get());
    result.error.path = std::move(path);
    return result;
}

MemFile* memfile_load(const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    return memfile_read("data", name).file.release();
}

int memfile_free(MemFile* memfile)
{
    std::free(memfile->data);
    std::free(memfile);
    return 0;
}
