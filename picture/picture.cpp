// Picture files from the data directory decoded into 32-bit Pixels, with the output
// rules of the loader: outputs untouched until the file has been read, then null and 0,
// and on success the width, the height and last the pixel block.
#include "picture/picture.h"

#include <cstring>
#include <optional>
#include <utility>

#include "picture/memfile.h"

namespace {

// The file's bytes are given back as soon as they are decoded.
Picture decode_file(MemFileRead read, std::optional<PictureSize> size)
{
    Picture picture;
    picture.error = std::move(read.error);
    if (read.file == nullptr) {
        return picture;
    }
    DecodedPicture decoded =
        jpeg_decode(read.file->data, static_cast<std::size_t>(read.file->size), size);
    read.file.reset();
    decoded.error.path = std::move(picture.error.path);
    picture.error = std::move(decoded.error);
    picture.pixels = std::move(decoded.pixels);
    picture.width = decoded.width;
    picture.height = decoded.height;
    return picture;
}

}  // namespace

Picture picture_load_sized(const char* dir, const char* name, PictureSize size)
{
    return decode_file(memfile_read(dir, name), size);
}

Picture picture_decode_sized(const char* path, const std::uint8_t* bytes, std::size_t size,
                             PictureSize wanted)
{
    DecodedPicture decoded = jpeg_decode(bytes, size, wanted);
    Picture picture;
    picture.error = std::move(decoded.error);
    picture.error.path.reset(strdup(path));
    picture.pixels = std::move(decoded.pixels);
    picture.width = decoded.width;
    picture.height = decoded.height;
    return picture;
}

int picture_load_from(const char* dir, const char* name, Pixel** pixels_out,
                      std::int32_t* width_out, std::int32_t* height_out)
{
    MemFileRead read = memfile_read(dir, name);
    if (read.file == nullptr) {
        return 0;
    }
    *pixels_out = nullptr;
    if (width_out != nullptr) {
        *width_out = 0;
    }
    if (height_out != nullptr) {
        *height_out = 0;
    }
    Picture picture = decode_file(std::move(read), std::nullopt);
    if (!picture.loaded()) {
        return 0;
    }
    if (width_out != nullptr) {
        *width_out = picture.width;
    }
    if (height_out != nullptr) {
        *height_out = picture.height;
    }
    *pixels_out = picture.pixels.release();
    return 1;
}

int picture_load(const char* name, Pixel** pixels_out, std::int32_t* width_out,
                 std::int32_t* height_out)
{
    return picture_load_from("data", name, pixels_out, width_out, height_out);
}
