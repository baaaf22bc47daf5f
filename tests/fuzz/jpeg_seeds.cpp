// Writes the seed pictures of the loader's fuzz target into a folder: every coding the
// decoder meets (baseline, progressive, grayscale, 4:2:0 and 4:4:4 chroma, restart
// markers, arithmetic coding, CMYK) at the demo's sizes, and headers announcing pictures
// far larger than their data. With --large it also writes complete, valid pictures of
// 16384x4096, too big to be seeds but a check of what a real picture of that size costs
// a program that expects 256x256: a progressive one with detail (large-progressive.jpg)
// and flat ones in which a few bytes stand for the whole picture (bomb-*.jpg).
//
//   jpeg_seeds DIR [--large]
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/picture/test_support.h"

namespace {

LineFill waves(int width, int components)
{
    return [=](int y, std::uint8_t* line) {
        for (int x = 0; x < width * components; ++x) {
            line[x] = static_cast<std::uint8_t>((x * 5 + y * 3) ^ (x * y >> 4));
        }
    };
}

Bytes picture(const JpegShape& shape)
{
    return encode_jpeg(shape, waves(shape.width, shape.components));
}

bool write(const std::string& dir, const char* name, const Bytes& bytes)
{
    return write_file(dir + "/" + name, bytes);
}

// The header of a small picture of this shape, announcing 16384 x 4096 pixels.
Bytes huge_header(JpegShape shape)
{
    return with_frame_size(header_only(picture(shape)), 16384, 4096);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (argc == 3 && std::strcmp(argv[2], "--large") != 0) || argc > 3) {
        std::fputs("usage: jpeg_seeds DIR [--large]\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"baseline.jpg", picture({256, 256, 3, JpegKind::Baseline, 75})},
        {"progressive.jpg", picture({320, 240, 3, JpegKind::Progressive, 75})},
        {"gray.jpg", picture({320, 240, 1, JpegKind::Baseline, 75})},
        {"chroma-420.jpg", picture({256, 256, 3, JpegKind::Baseline, 50})},
        {"chroma-444.jpg", picture({256, 256, 3, JpegKind::Baseline, 50, 0, false, true})},
        {"restart.jpg", picture({320, 240, 3, JpegKind::Baseline, 50, 1})},
        {"arithmetic.jpg", picture({256, 256, 3, JpegKind::Baseline, 50, 0, true})},
        {"arithmetic-progressive.jpg", picture({320, 240, 3, JpegKind::Progressive, 50, 0, true})},
        {"cmyk.jpg", picture({64, 64, 4, JpegKind::Baseline, 75})},
        {"every-coefficient.jpg", picture({64, 64, 3, JpegKind::EveryCoefficient, 75})},
        {"huge-baseline.jpg", huge_header({16, 16, 3, JpegKind::Baseline, 75})},
        {"huge-progressive.jpg", huge_header({16, 16, 3, JpegKind::Progressive, 75})},
        {"huge-arithmetic.jpg", huge_header({16, 16, 3, JpegKind::Progressive, 75, 0, true})},
    };
    for (const auto& seed : seeds) {
        if (!write(dir, seed.name, seed.bytes)) {
            std::fprintf(stderr, "jpeg_seeds: cannot write %s/%s\n", dir.c_str(), seed.name);
            return 1;
        }
    }
    if (argc == 3) {
        const LineFill detail = [](int y, std::uint8_t* line) {
            for (int x = 0; x < 16384 * 3; ++x) {
                line[x] = static_cast<std::uint8_t>(x / 96 + y / 32);
            }
        };
        const LineFill flat = [](int, std::uint8_t* line) { std::memset(line, 90, 16384 * 3); };
        const struct {
            const char* name;
            Bytes bytes;
        } large[] = {
            {"large-progressive.jpg",
             encode_jpeg({16384, 4096, 3, JpegKind::Progressive, 75}, detail)},
            {"bomb-progressive.jpg",
             encode_jpeg({16384, 4096, 3, JpegKind::Progressive, 75}, flat)},
            {"bomb-arithmetic.jpg",
             encode_jpeg({16384, 4096, 3, JpegKind::Progressive, 75, 0, true}, flat)},
        };
        for (const auto& picture : large) {
            if (!write(dir, picture.name, picture.bytes)) {
                std::fprintf(stderr, "jpeg_seeds: cannot write %s/%s\n", dir.c_str(), picture.name);
                return 1;
            }
        }
    }
    return 0;
}
