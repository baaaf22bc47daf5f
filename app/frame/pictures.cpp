// Loading the three pictures of the demo. The frame reads a fixed number of pixels from
// each, so a picture of another size is refused rather than read past its end.
#include "app/frame/pictures.h"

#include <cstdlib>

#include "picture/picture.h"
#include "render/map.h"

namespace {

struct Wanted {
    const char* name;
    PictureSize size;
    Pixel* Pictures::*slot;
};

const Wanted WANTED[PICTURE_SLOTS] = {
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

const char* pictures_slot_name(std::size_t slot)
{
    return slot < PICTURE_SLOTS ? WANTED[slot].name : nullptr;
}

LoadError pictures_decode_slot(std::size_t slot, const char* path, const std::uint8_t* bytes,
                               std::size_t size, Pictures* out)
{
    const Wanted& wanted = WANTED[slot];
    Picture picture = picture_decode_sized(path, bytes, size, wanted.size);
    if (!picture.loaded()) return std::move(picture.error);
    std::free(out->*wanted.slot);
    out->*wanted.slot = picture.pixels.release();
    return LoadError{};
}
