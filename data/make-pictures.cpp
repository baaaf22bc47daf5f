// Makes the demo's three pictures: a 256x256 texture that repeats every 256 texels in
// both directions, a 320x240 background, and a 320x240 title in a built-in bitmap font,
// bright on pure black because it is added to the frame with saturation.
// Usage: make-pictures [DIR]   writes DIR/texture.jpg, DIR/image.jpg, DIR/text.jpg
// (DIR defaults to data). The output depends only on this file and libjpeg's encoder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr double TAU = 6.283185307179586;

struct Colour {
    double r, g, b;  // 0..1
};

struct Image {
    int width;
    int height;
    std::vector<std::uint8_t> rgb;

    Image(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w * h * 3), 0) {}

    void set(int x, int y, Colour c)
    {
        std::uint8_t* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
        p[0] = to_byte(c.r);
        p[1] = to_byte(c.g);
        p[2] = to_byte(c.b);
    }

    static std::uint8_t to_byte(double v)
    {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    }
};

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

Colour mix(Colour a, Colour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Cosine palette: hue runs smoothly through the colour wheel as t goes 0..1.
Colour palette(double t)
{
    return {0.55 + 0.42 * std::cos(TAU * (t + 0.00)), 0.50 + 0.42 * std::cos(TAU * (t + 0.33)),
            0.58 + 0.40 * std::cos(TAU * (t + 0.67))};
}

// Every term has an integer number of periods over 256 texels in x and in y, so the
// texture wraps without a seam: plasma colours under a 4x4 grid of bevelled tiles.
Image make_texture()
{
    Image image(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const double u = x / 256.0;
            const double v = y / 256.0;
            const double plasma = std::sin(TAU * 2 * u) + std::sin(TAU * 3 * v) +
                                  std::sin(TAU * (u + 2 * v)) + std::sin(TAU * (3 * u - v));
            // The palette repeats every 1.0, so the hue may sweep once across the texture.
            Colour c = palette(plasma / 12.0 + u + v);
            // Tiles of 64 texels: dark grout, a lit top-left rim, a shaded bottom-right rim.
            const int tx = x & 63;
            const int ty = y & 63;
            const double edge = std::min(std::min(tx, 63 - tx), std::min(ty, 63 - ty));
            const double grout = smoothstep(0.5, 3.0, edge);
            double light = 1.0;
            if (edge < 7) {
                light = (tx < 7 || ty < 7) && tx < 57 && ty < 57 ? 1.25 : 0.75;
            }
            const double cx = (tx - 31.5) / 32.0;
            const double cy = (ty - 31.5) / 32.0;
            const double dome =
                0.85 + 0.25 * std::exp(-4.0 * ((cx + 0.3) * (cx + 0.3) + (cy + 0.3) * (cy + 0.3)));
            const double shade = (0.15 + 0.85 * grout) * light * dome;
            c = {c.r * shade, c.g * shade, c.b * shade};
            image.set(x, y, c);
        }
    }
    return image;
}

// A small deterministic generator, so the stars land in the same places on every run.
std::uint32_t next_random(std::uint32_t* state)
{
    *state = *state * 1664525u + 1013904223u;
    return *state >> 8;
}

Colour sky_at(int y)
{
    const Colour top{0.03, 0.02, 0.14};
    const Colour middle{0.32, 0.08, 0.36};
    const Colour horizon{0.95, 0.42, 0.40};
    const double t = y / 160.0;
    return t < 0.55 ? mix(top, middle, t / 0.55) : mix(middle, horizon, (t - 0.55) / 0.45);
}

// The sun: yellow at the top to pink below, cut by bands that widen towards the horizon.
double sun_cover(int x, int y, Colour* colour)
{
    const double dx = x - 160.0;
    const double dy = y - 118.0;
    const double r = std::sqrt(dx * dx + dy * dy);
    double cover = 1.0 - smoothstep(54.0, 57.0, r);
    if (y > 110) {
        const double band = std::fmod(y - 110.0, 9.0);
        const double gap = 1.0 + (y - 110) / 12.0;
        cover *= smoothstep(0.0, 0.8, band - gap);
    }
    *colour = mix(Colour{1.0, 0.92, 0.45}, Colour{1.0, 0.25, 0.55},
                  std::clamp((y - 64.0) / 110.0, 0.0, 1.0));
    return cover;
}

double hill_height(int x, double phase, double scale)
{
    const double u = x / 320.0;
    return scale * (0.5 + 0.3 * std::sin(TAU * (1.3 * u + phase)) +
                    0.2 * std::sin(TAU * (3.1 * u + 2 * phase)));
}

// Glowing lines of a floor that runs off to the horizon at line 160: a line dy pixels
// below it lies at depth 40 / dy; lines every 0.25 in depth and every 0.5 across, about
// 40 pixels apart at the bottom edge, fading out towards the horizon where they crowd.
double floor_glow(int x, int y)
{
    const double dy = y - 159.5;
    const double across = (x - 160.0) / dy * 2.0;
    const double to_column = std::abs(across - std::round(across)) * dy / 2.0;
    const double depth = 160.0 / dy;
    const double to_row = std::abs(depth - std::round(depth)) * dy * dy / 160.0;
    const double line =
        std::max(1.0 - smoothstep(0.2, 1.2, to_column), 1.0 - smoothstep(0.2, 1.2, to_row));
    return line * smoothstep(2.0, 70.0, dy);
}

Image make_background()
{
    Image image(320, 240);
    std::uint32_t seed = 12345u;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            Colour c;
            if (y < 160) {
                c = sky_at(y);
                Colour sun;
                c = mix(c, sun, sun_cover(x, y, &sun));
                const double far = 160.0 - hill_height(x, 0.15, 34.0);
                const double near = 160.0 - hill_height(x, 0.6, 18.0);
                c = mix(c, Colour{0.28, 0.07, 0.30}, smoothstep(far - 0.7, far + 0.7, y));
                c = mix(c, Colour{0.14, 0.03, 0.20}, smoothstep(near - 0.7, near + 0.7, y));
            } else {
                c = mix(Colour{0.10, 0.02, 0.16}, Colour{0.02, 0.01, 0.06}, (y - 160) / 80.0);
                c = mix(c, Colour{0.95, 0.30, 0.85}, floor_glow(x, y));
            }
            image.set(x, y, c);
        }
    }
    for (int i = 0; i < 90; ++i) {
        const int x = static_cast<int>(next_random(&seed) % 320);
        const int y = static_cast<int>(next_random(&seed) % 90);
        const double shine = 0.35 + (next_random(&seed) % 100) / 160.0;
        const std::uint8_t* p = &image.rgb[static_cast<std::size_t>((y * 320 + x) * 3)];
        const Colour under{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
        image.set(x, y, mix(under, Colour{1.0, 1.0, 0.95}, shine));
    }
    return image;
}

// The lettering: glyphs 5 pixels wide and 9 high, rows top down separated by '|'. Rows
// 0-1 hold ascenders, 2-6 the x-height with the baseline under row 6, 7-8 descenders.
constexpr int GLYPH_W = 5;
constexpr int GLYPH_H = 9;
constexpr int ADVANCE = 6;

struct Glyph {
    char letter;
    const char* rows;
};

constexpr Glyph FONT[] = {
    {'a', ".....|.....|.###.|....#|.####|#...#|.####|.....|....."},
    {'b', "#....|#....|####.|#...#|#...#|#...#|####.|.....|....."},
    {'c', ".....|.....|.####|#....|#....|#....|.####|.....|....."},
    {'d', "....#|....#|.####|#...#|#...#|#...#|.####|.....|....."},
    {'e', ".....|.....|.###.|#...#|#####|#....|.####|.....|....."},
    {'f', "..##.|.#...|####.|.#...|.#...|.#...|.#...|.....|....."},
    {'g', ".....|.....|.####|#...#|#...#|#...#|.####|....#|.###."},
    {'h', "#....|#....|####.|#...#|#...#|#...#|#...#|.....|....."},
    {'i', "..#..|.....|.##..|..#..|..#..|..#..|.###.|.....|....."},
    {'j', "...#.|.....|..##.|...#.|...#.|...#.|...#.|#..#.|.##.."},
    {'k', "#....|#....|#..#.|#.#..|##...|#.#..|#..#.|.....|....."},
    {'l', ".##..|..#..|..#..|..#..|..#..|..#..|.###.|.....|....."},
    {'m', ".....|.....|##.#.|#.#.#|#.#.#|#.#.#|#.#.#|.....|....."},
    {'n', ".....|.....|####.|#...#|#...#|#...#|#...#|.....|....."},
    {'o', ".....|.....|.###.|#...#|#...#|#...#|.###.|.....|....."},
    {'p', ".....|.....|####.|#...#|#...#|#...#|####.|#....|#...."},
    {'q', ".....|.....|.####|#...#|#...#|#...#|.####|....#|....#"},
    {'r', ".....|.....|#.##.|##..#|#....|#....|#....|.....|....."},
    {'s', ".....|.....|.####|#....|.###.|....#|####.|.....|....."},
    {'t', ".#...|.#...|####.|.#...|.#...|.#..#|..##.|.....|....."},
    {'u', ".....|.....|#...#|#...#|#...#|#..##|.##.#|.....|....."},
    {'v', ".....|.....|#...#|#...#|#...#|.#.#.|..#..|.....|....."},
    {'w', ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#.|.....|....."},
    {'x', ".....|.....|#...#|.#.#.|..#..|.#.#.|#...#|.....|....."},
    {'y', ".....|.....|#...#|#...#|#...#|#...#|.####|....#|.###."},
    {'z', ".....|.....|#####|...#.|..#..|.#...|#####|.....|....."},
    {'/', "....#|....#|...#.|..#..|.#...|#....|#....|.....|....."},
    {' ', ".....|.....|.....|.....|.....|.....|.....|.....|....."},
};

const char* glyph_rows(char letter)
{
    for (const Glyph& g : FONT) {
        if (g.letter == letter) {
            return g.rows;
        }
    }
    return FONT[sizeof(FONT) / sizeof(FONT[0]) - 1].rows;
}

bool glyph_pixel(char letter, int gx, int gy)
{
    return glyph_rows(letter)[gy * (GLYPH_W + 1) + gx] == '#';
}

int text_width(const std::string& text, int scale)
{
    return (static_cast<int>(text.size()) * ADVANCE - 1) * scale;
}

// One line centred on the picture, each font pixel a scale x scale square, coloured by
// a gradient from top to bottom of the glyph cell.
void draw_line(Image* image, const std::string& text, int top, int scale, Colour upper,
               Colour lower)
{
    const int left = (image->width - text_width(text, scale)) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (int gy = 0; gy < GLYPH_H; ++gy) {
            for (int gx = 0; gx < GLYPH_W; ++gx) {
                if (!glyph_pixel(text[i], gx, gy)) {
                    continue;
                }
                for (int sy = 0; sy < scale; ++sy) {
                    const int y = top + gy * scale + sy;
                    const Colour c = mix(upper, lower, (y - top) / double(GLYPH_H * scale - 1));
                    // Scaled glyphs are drawn one pixel bolder, so strokes hold up over a busy
                    // frame.
                    for (int sx = 0; sx < scale + (scale > 1); ++sx) {
                        image->set(left + (static_cast<int>(i) * ADVANCE + gx) * scale + sx, y, c);
                    }
                }
            }
        }
    }
}

Image make_text()
{
    Image image(320, 240);
    const Colour white{1.0, 1.0, 0.92};
    const Colour gold{1.0, 0.62, 0.18};
    draw_line(&image, "software rendering", 14, 2, white, gold);
    draw_line(&image, "examplecode", 38, 2, white, gold);
    // A thin bar between the title and the credits, fading out at both ends.
    for (int x = 60; x < 260; ++x) {
        const double fade = 1.0 - std::abs(x - 159.5) / 100.0;
        image.set(x, 63, Colour{0.3 + 0.7 * fade, 0.55 * fade + 0.2, 1.0 * fade + 0.3});
    }
    draw_line(&image, "by velto/zarnim", 70, 1, Colour{0.55, 0.85, 1.0}, Colour{0.85, 0.55, 1.0});
    return image;
}

// Baseline JPEG, 4:4:4 so that colour edges stay sharp and blocks without lettering hold
// pure black, which decodes to exactly 0.
bool write_jpeg(const std::string& path, const Image& image, int quality)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "make-pictures: cannot write %s\n", path.c_str());
        return false;
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.comp_info[0].h_samp_factor = 1;
    cinfo.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(&image.rgb[std::size_t{cinfo.next_scanline} * image.width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: make-pictures [DIR]\n");
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : "data";
    const bool written = write_jpeg(dir + "/texture.jpg", make_texture(), 92) &&
                         write_jpeg(dir + "/image.jpg", make_background(), 92) &&
                         write_jpeg(dir + "/text.jpg", make_text(), 95);
    return written ? 0 : 1;
}
