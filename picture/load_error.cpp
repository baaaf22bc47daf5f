// The user's wording of each load failure.
#include "picture/load_error.h"

#include <cstring>

#include "picture/memfile.h"

namespace {

std::string size_text(std::int64_t width, std::int64_t height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// A null detail leaves the text bare; "CMYK colour" after "unsupported JPEG" gives "unsupported
// JPEG (CMYK colour)".
std::string with_detail(const char* text, const char* detail)
{
    return detail != nullptr ? std::string(text) + " (" + detail + ")" : std::string(text);
}

}  // namespace

std::string load_error_reason(const LoadError& e)
{
    switch (e.failure) {
    case LoadFailure::none: return "loaded";
    case LoadFailure::missing:
    // Uses the errno value saved at the failure, since later calls may have changed errno itself.
    case LoadFailure::unreadable: return std::strerror(e.system_error);
    case LoadFailure::not_regular:
        return std::string(e.detail != nullptr ? e.detail : "something else") +
               ", not a regular file";
    case LoadFailure::too_large:
        // The integer division drops any part of a MiB from the limit shown, while the file's size
        // is given in exact bytes.
        return std::to_string(e.size) + " bytes, more than the " +
               std::to_string(MEMFILE_SIZE_MAX / (1024 * 1024)) + " MiB a picture file may have";
    case LoadFailure::changed_size: return "the file changed size while it was read";
    case LoadFailure::not_jpeg: return with_detail("not a JPEG file", e.detail);
    case LoadFailure::truncated: return "truncated";
    case LoadFailure::corrupt: return with_detail("corrupt JPEG data", e.detail);
    case LoadFailure::unsupported: return with_detail("unsupported JPEG", e.detail);
    case LoadFailure::wrong_size:
        // The first size is the one in the JPEG header, the second the one the caller asked for.
        return size_text(e.width, e.height) + ", " + (e.role != nullptr ? e.role : "the picture") +
               " must be " + size_text(e.want_width, e.want_height);
    case LoadFailure::out_of_memory: return "out of memory";
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here; without a
    // default, compilers can warn about an unhandled new one.
    return "cannot be loaded";
}

std::string load_error_line(const LoadError& error)
{
    const std::string reason = load_error_reason(error);
    // The path is null when the error comes straight from jpeg_decode or the path's own allocation
    // failed; the reason then stands alone.
    return error.path != nullptr ? std::string(error.path.get()) + ": " + reason : reason;
}
