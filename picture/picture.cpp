// Picture files from the data directory decoded into 32-bit Pixels, with the output
// rules of the loader: outputs untouched until the file has been read, then null and 0,
// and on success the width, the height and last the pixel block.
#include "picture/picture.h"

#include "picture/jpeg_decode.h"
#include "picture/memfile.h"

int picture_load_from(const char* dir, const char* name, Pixel** pixels_out,
                      std::int32_t* width_out, std::int32_t* height_out)
{
    MemFile* memfile = memfile_load_from(dir, name);
    if (memfile == nullptr) {
        return 0;
    }
    *pixels_out = nullptr;
    if (width_out != nullptr) {
        *width_out = 0;
    }
    if (height_out != nullptr) {
        *height_out = 0;
    }
    Pixel* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    const int decoded = jpeg_decode(memfile->data, memfile->size, &pixels, &width, &height);
    memfile_free(memfile);
    if (!decoded) {
        return 0;
    }
    if (width_out != nullptr) {
        *width_out = width;
    }
    if (height_out != nullptr) {
        *height_out = height;
    }
    *pixels_out = pixels;
    return 1;
}

int picture_load(const char* name, Pixel** pixels_out, std::int32_t* width_out,
                 std::int32_t* height_out)
{
    return picture_load_from("data", name, pixels_out, width_out, height_out);
}
