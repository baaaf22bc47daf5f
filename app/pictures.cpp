// Loading the three pictures of the demo. The frame reads a fixed number of pixels from
// each, so a picture of another size is refused rather than read past its end.
#include "app/pictures.h"

#include "picture/picture.h"
#include "render/map.h"

namespace {

struct Wanted {
    const char* name;
    PictureSize size;
    Pixel* Pictures::*slot;
};

const Wanted WANTED[] = {
    {"texture.jpg", {TEXTURE_SIZE, TEXTURE_SIZE, "the texture"}, &Pictures::texture},
    {"image.jpg", {FRAME_WIDTH, FRAME_HEIGHT, "the background"}, &Pictures::image},
    {"text.jpg", {FRAME_WIDTH, FRAME_HEIGHT, "the text picture"}, &Pictures::text},
};

}  // namespace

LoadError pictures_load_checked(const char* dir, Pictures* out)
{
    *out = Pictures{nullptr, nullptr, nullptr};
    for (const Wanted& wanted : WANTED) {
        Picture picture = picture_load_sized(dir, wanted.name, wanted.size);
        if (!picture.loaded()) {
            return std::move(picture.error);
        }
        out->*wanted.slot = picture.pixels.release();
    }
    return LoadError{};
}

int pictures_load(const char* dir, Pictures* out)
{
    return pictures_load_checked(dir, out).failed() ? 0 : 1;
}
