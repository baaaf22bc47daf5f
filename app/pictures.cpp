// Loading the three pictures of the demo. The frame reads a fixed number of pixels from
// each, so a picture of another size is refused rather than read past its end.
#include "app/pictures.h"

#include <cstdlib>

#include "picture/picture.h"
#include "render/map.h"

int picture_load_sized(const char* dir, const char* name, std::int32_t width,
                       std::int32_t height, Pixel** pixels_out)
{
    std::int32_t got_width = 0;
    std::int32_t got_height = 0;
    if (!picture_load_from(dir, name, pixels_out, &got_width, &got_height)) return 0;
    if (got_width != width || got_height != height) {
        std::free(*pixels_out);
        *pixels_out = nullptr;
        return 0;
    }
    return 1;
}

int pictures_load(const char* dir, Pictures* out)
{
    *out = Pictures{nullptr, nullptr, nullptr};
    return picture_load_sized(dir, "texture.jpg", TEXTURE_SIZE, TEXTURE_SIZE, &out->texture) &&
           picture_load_sized(dir, "image.jpg", FRAME_WIDTH, FRAME_HEIGHT, &out->image) &&
           picture_load_sized(dir, "text.jpg", FRAME_WIDTH, FRAME_HEIGHT, &out->text);
}
