// Makes the demo's icon: the checkered texture bent by a ripple, the demo's own idea, on
// a rounded square, drawn with 8x8 samples a pixel. Written at the usual sizes of the
// hicolor icon theme and, for Windows, as one .ico holding several of them.
// Usage: make-icon [DIR]   writes DIR/icons/hicolor/NxN/apps/softrender.png for N in 16,
// 22, 24, 32, 48, 64, 128, 256, and DIR/softrender.ico (DIR defaults to data). The
// output depends only on this file and libpng's encoder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <png.h>

namespace {

constexpr int THEME_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int ICO_SIZES[] = {16, 24, 32, 48, 64, 256};
constexpr int SAMPLES = 8;  // per pixel along each axis
constexpr const char* ICON_NAME = "softrender";

struct Rgba {
    double r, g, b, a;  // straight alpha, 0..1
};

double mix(double a, double b, double t) { return a + (b - a) * t; }

// Signed distance to a rounded square of half-size `half` and corner radius `radius`.
double rounded_square_distance(double x, double y, double half, double radius)
{
    const double qx = std::fabs(x) - (half - radius);
    const double qy = std::fabs(y) - (half - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// The colour at (x, y), both -1..1 across the icon; alpha 0 outside the rounded square.
Rgba sample(double x, double y)
{
    const double edge = rounded_square_distance(x, y, 0.94, 0.30);
    if (edge > 0.0) {
        return {0, 0, 0, 0};
    }
    // The ripple: texture coordinates pushed out from the centre by a damped sine.
    const double r = std::hypot(x, y);
    const double push = 0.16 * std::sin(r * 10.0 - 1.2) / (1.0 + 2.5 * r);
    const double u = x * (1.0 + push) + 0.08 * std::sin(y * 3.0);
    const double v = y * (1.0 + push) + 0.08 * std::sin(x * 3.0);
    const bool light_tile =
        ((static_cast<int>(std::floor(u * 2.0)) + static_cast<int>(std::floor(v * 2.0))) & 1) == 0;
    // Light from the upper left on the ripple's slope.
    const double slope = std::cos(r * 10.0 - 1.2) / (1.0 + 2.5 * r);
    const double shade = std::clamp(1.0 + 0.35 * slope * (-(x + y) / (r + 1e-9)), 0.55, 1.3);
    Rgba c = light_tile ? Rgba{1.00, 0.62, 0.16, 1} : Rgba{0.16, 0.20, 0.55, 1};
    const double warm = 0.5 + 0.5 * y;  // a sunset's glow towards the bottom
    c.r = mix(c.r, c.r * 1.1, warm) * shade;
    c.g = mix(c.g * 1.05, c.g * 0.8, warm) * shade;
    c.b = c.b * shade;
    // A bright rim just inside the edge.
    const double rim = std::clamp(1.0 + edge / 0.07, 0.0, 1.0);
    c.r = mix(c.r, 1.0, 0.55 * rim);
    c.g = mix(c.g, 0.93, 0.55 * rim);
    c.b = mix(c.b, 0.80, 0.55 * rim);
    return c;
}

std::uint8_t to_byte(double v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// RGBA bytes, straight alpha, averaged over SAMPLES x SAMPLES points a pixel.
std::vector<std::uint8_t> draw(int size)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const double x = ((px + (sx + 0.5) / SAMPLES) / size) * 2.0 - 1.0;
                    const double y = ((py + (sy + 0.5) / SAMPLES) / size) * 2.0 - 1.0;
                    const Rgba c = sample(x, y);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            p[0] = a > 0 ? to_byte(r / a) : 0;
            p[1] = a > 0 ? to_byte(g / a) : 0;
            p[2] = a > 0 ? to_byte(b / a) : 0;
            p[3] = to_byte(a / (SAMPLES * SAMPLES));
        }
    }
    return rgba;
}

bool encode_png(int size, const std::vector<std::uint8_t>& rgba, std::vector<std::uint8_t>* out)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, rgba.data(), 0, nullptr)) {
        return false;
    }
    out->resize(bytes);
    return png_image_write_to_memory(&image, out->data(), &bytes, 0, rgba.data(), 0, nullptr) != 0;
}

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

void put16(std::vector<std::uint8_t>* out, unsigned v)
{
    out->push_back(static_cast<std::uint8_t>(v & 0xFF));
    out->push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>* out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// An .ico whose images are PNG streams, as the system's icon loader takes them.
std::vector<std::uint8_t> make_ico(const std::vector<std::vector<std::uint8_t>>& pngs,
                                   const std::vector<int>& sizes)
{
    std::vector<std::uint8_t> ico;
    put16(&ico, 0);  // reserved
    put16(&ico, 1);  // an icon, not a cursor
    put16(&ico, static_cast<unsigned>(pngs.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pngs.size());
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        const auto side = static_cast<std::uint8_t>(sizes[i] >= 256 ? 0 : sizes[i]);  // 0: 256
        ico.push_back(side);
        ico.push_back(side);
        ico.push_back(0);  // no palette
        ico.push_back(0);
        put16(&ico, 1);   // colour planes
        put16(&ico, 32);  // bits per pixel
        put32(&ico, static_cast<std::uint32_t>(pngs[i].size()));
        put32(&ico, offset);
        offset += static_cast<std::uint32_t>(pngs[i].size());
    }
    for (const auto& png : pngs) {
        ico.insert(ico.end(), png.begin(), png.end());
    }
    return ico;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path dir = argc > 1 ? argv[1] : "data";
    std::vector<std::vector<std::uint8_t>> ico_pngs;
    std::vector<int> ico_sizes;
    for (const int size : THEME_SIZES) {
        std::vector<std::uint8_t> png;
        if (!encode_png(size, draw(size), &png)) {
            std::fprintf(stderr, "make-icon: could not encode the %dx%d icon\n", size, size);
            return 1;
        }
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = dir / "icons/hicolor" / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::filesystem::path file = folder / (std::string(ICON_NAME) + ".png");
        if (error || !write_file(file, png)) {
            std::fprintf(stderr, "make-icon: could not write %s\n", file.string().c_str());
            return 1;
        }
        if (std::find(std::begin(ICO_SIZES), std::end(ICO_SIZES), size) != std::end(ICO_SIZES)) {
            ico_pngs.push_back(std::move(png));
            ico_sizes.push_back(size);
        }
    }
    const std::filesystem::path ico = dir / (std::string(ICON_NAME) + ".ico");
    if (!write_file(ico, make_ico(ico_pngs, ico_sizes))) {
        std::fprintf(stderr, "make-icon: could not write %s\n", ico.string().c_str());
        return 1;
    }
    return 0;
}
