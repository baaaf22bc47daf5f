// libFuzzer target of the picture decoder as the demo uses it: the bytes of a file
// decoded for each size the demo asks for. A wrong size must be refused from the header,
// so the run's malloc limit catches any input that makes a refused picture costly.
#include <cstddef>
#include <cstdint>

#include "picture/jpeg_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const PictureSize wanted : {PictureSize{256, 256}, PictureSize{320, 240}}) {
        const DecodedPicture decoded = jpeg_decode(data, size, wanted);
        if (decoded.pixels != nullptr &&
            (decoded.width != wanted.width || decoded.height != wanted.height)) {
            __builtin_trap();
        }
    }
    return 0;
}
