// A test program for the real SDL2 display on an X server: opens the display windowed or
// fullscreen at 320 x 240, checks the converter chosen, presents a known frame and
// compares a screenshot with it pixel for pixel: of the whole X screen in fullscreen, of
// the window's own pixels when windowed (SDL may give the window a visual of its own,
// which a dump of the root would translate through colour maps).
//   window_check windowed|fullscreen copy32|rgb24|rgb565|rgb555 [--refuse DEPTHS]
// DEPTHS is a comma list of 32, 24, 16 that the display then refuses. Exit status 0 when
// every check holds; on a mismatch the actual and expected pictures are written as
// window_check_actual.ppm and window_check_expected.ppm in the working directory.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "platform/testing.h"
#include "xwd_image.h"

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr int CAPTURE_TRIES = 20;

struct Options {
    int fullscreen = 0;
    std::uint32_t bits = 0;  // of the converter expected
    std::uint32_t refused = 0;
};

int parse(int argc, char** argv, Options* o)
{
    if (argc != 3 && argc != 5) {
        return 0;
    }
    o->fullscreen = std::strcmp(argv[1], "fullscreen") == 0 ? 1 : 0;
    const struct {
        const char* name;
        std::uint32_t bits;
    } converters[] = {{"copy32", 32}, {"rgb24", 24}, {"rgb565", 16}, {"rgb555", 15}};
    for (const auto& c : converters) {
        if (std::strcmp(argv[2], c.name) == 0) {
            o->bits = c.bits;
        }
    }
    if (argc == 5) {
        if (std::strcmp(argv[3], "--refuse") != 0) {
            return 0;
        }
        const std::string list = argv[4];
        o->refused |= list.find("32") != std::string::npos ? PLATFORM_DEPTH_32 : 0;
        o->refused |= list.find("24") != std::string::npos ? PLATFORM_DEPTH_24 : 0;
        o->refused |= list.find("16") != std::string::npos ? PLATFORM_DEPTH_16 : 0;
    }
    return o->bits != 0 && (o->fullscreen || std::strcmp(argv[1], "windowed") == 0);
}

std::vector<Pixel> known_frame()
{
    std::vector<Pixel> frame(static_cast<std::size_t>(WIDTH) * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const auto ux = static_cast<std::uint32_t>(x);
            const auto uy = static_cast<std::uint32_t>(y);
            frame[static_cast<std::size_t>(y) * WIDTH + x] =
                ((ux * 37u + uy * 11u) & 0xFFu) | (((ux * 5u) ^ (uy * 3u)) & 0xFFu) << 8 |
                ((ux + uy * 7u) & 0xFFu) << 16 | 0xA5000000u;  // bits 24-31 must not show
        }
    }
    return frame;
}

std::uint32_t pack565(std::uint32_t p)
{
    return ((p >> 8) & 0xF800u) | ((p >> 5) & 0x07E0u) | ((p >> 3) & 0x001Fu);
}

// A 16-bit display mode shown on a deeper screen: the renderer widens each channel in a
// way of its own, so only the bits that the mode holds are compared.
bool compare_565 = false;

// What the X server holds for a frame pixel at its depth.
std::uint32_t screen_value(Pixel p, int depth)
{
    if (depth == 16 || compare_565) {
        return pack565(p);
    }
    return p & 0xFFFFFFu;
}

void pump(std::uint32_t ms)
{
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        usleep(10000);
    }
}

void write_ppm(const char* path, int width, int height, int depth,
               const std::vector<std::uint32_t>& values)
{
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) {
        return;
    }
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (std::uint32_t v : values) {
        std::uint8_t rgb[3] = {static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
        if (depth == 16) {
            rgb[0] = static_cast<std::uint8_t>((v >> 8) & 0xF8u);
            rgb[1] = static_cast<std::uint8_t>((v >> 3) & 0xFCu);
            rgb[2] = static_cast<std::uint8_t>((v << 3) & 0xF8u);
        }
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}

// The frame is shown scale times its size: a window resized to twice its client area,
// or in fullscreen a screen of a whole multiple of the display's size.
int scale = 1;
bool fullscreen_mode = false;

// Whether everything of the picture outside the frame's area must be black too.
bool black_around = false;

// Counts the pixels of the frame's area at (ox, oy) that differ from expected (null: all
// black); on a mismatch writes both pictures.
long mismatches(const XwdImage& shot, int ox, int oy, const std::vector<Pixel>* expected, bool save)
{
    if (fullscreen_mode) {
        scale = shot.width / WIDTH;
    }
    if (ox < 0 || oy < 0 || ox + WIDTH * scale > shot.width || oy + HEIGHT * scale > shot.height) {
        std::fprintf(stderr, "area (%d,%d) %dx%d is outside the %dx%d picture\n", ox, oy,
                     WIDTH * scale, HEIGHT * scale, shot.width, shot.height);
        return -1;
    }
    std::vector<std::uint32_t> actual;
    std::vector<std::uint32_t> wanted;
    long bad = 0;
    for (int y = 0; y < HEIGHT * scale; ++y) {
        for (int x = 0; x < WIDTH * scale; ++x) {
            const std::size_t source = static_cast<std::size_t>(y / scale) * WIDTH + x / scale;
            const std::uint32_t want =
                expected != nullptr ? screen_value((*expected)[source], shot.depth) : 0;
            std::uint32_t got = shot.at(ox + x, oy + y) & (shot.depth == 16 ? 0xFFFFu : 0xFFFFFFu);
            if (compare_565 && shot.depth != 16) {
                got = pack565(got);
            }
            if (got != want && bad++ == 0) {
                std::fprintf(stderr, "first difference at (%d,%d): 0x%X, expected 0x%X\n", x, y,
                             got, want);
            }
            actual.push_back(got);
            wanted.push_back(want);
        }
    }
    if (black_around) {
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const bool inside =
                    x >= ox && x < ox + WIDTH * scale && y >= oy && y < oy + HEIGHT * scale;
                if (!inside && (shot.at(x, y) & 0xFFFFFFu) != 0 && bad++ == 0) {
                    std::fprintf(stderr, "not black around the frame at (%d,%d)\n", x, y);
                }
            }
        }
    }
    if (bad != 0 && save) {
        const int depth = compare_565 ? 16 : shot.depth;
        write_ppm("window_check_actual.ppm", WIDTH * scale, HEIGHT * scale, depth, actual);
        write_ppm("window_check_expected.ppm", WIDTH * scale, HEIGHT * scale, depth, wanted);
    }
    return bad;
}

// Takes screenshots until the area matches or the tries run out; present, when given,
// runs before each try (the X server may take a moment to show a new window).
bool screen_shows(const char* target, int ox, int oy, const std::vector<Pixel>* expected,
                  void (*present)())
{
    for (int attempt = 1; attempt <= CAPTURE_TRIES; ++attempt) {
        if (present != nullptr) {
            present();
        }
        XwdImage shot;
        std::string error;
        if (!xwd_capture(target, &shot, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        const long bad = mismatches(shot, ox, oy, expected, attempt == CAPTURE_TRIES);
        if (bad == 0) {
            return true;
        }
        if (bad < 0) {
            return false;
        }
        usleep(100000);
    }
    return false;
}

std::vector<Pixel> frame;

void present_frame() { display_present(frame.data()); }

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: window_check windowed|fullscreen copy32|rgb24|rgb565|rgb555 "
                     "[--refuse DEPTHS]\n");
        return 2;
    }
    if (options.refused != 0) {
        platform_display_offer_depths(~options.refused & 7u);
    }
    if (!display_open("window check", WIDTH, HEIGHT, options.fullscreen)) {
        std::fprintf(stderr, "display_open failed\n");
        return 1;
    }
    fullscreen_mode = options.fullscreen != 0;
    int failures = 0;
    if (display_state.converter != converter_select(options.bits, 0, 0, 0)) {
        std::fprintf(stderr, "converter for %u bits expected, the primary reports %u bits\n",
                     options.bits, display_state.pixel_format.dwRGBBitCount);
        ++failures;
    }
    pump(300);
    if (options.fullscreen && !screen_shows("-root", 0, 0, nullptr, nullptr)) {
        std::fprintf(stderr, "the screen is not black after the open\n");
        ++failures;
    }
    frame = known_frame();
    compare_565 = options.bits == 16;
    const char* target = options.fullscreen ? "-root" : "-name 'window check'";
    if (!screen_shows(target, 0, 0, &frame, present_frame)) {
        std::fprintf(stderr, "the frame is not shown (%s)\n", target);
        ++failures;
    }
    if (!options.fullscreen && failures == 0) {
        // Twice the client area: the blit scales the frame to it, nearest pixels.
        if (std::system("xdotool search --name '^window check$' windowsize 640 480") != 0) {
            std::fprintf(stderr, "xdotool could not size the window to 640x480\n");
            ++failures;
        }
        pump(300);
        scale = 2;
        if (!screen_shows(target, 0, 0, &frame, present_frame)) {
            std::fprintf(stderr, "the frame is not scaled to the resized window\n");
            ++failures;
        }
        // Room for twice the frame and some: twice, centred, black around it.
        if (std::system("xdotool search --name '^window check$' windowsize 760 520") != 0) {
            std::fprintf(stderr, "xdotool could not size the window to 760x520\n");
            ++failures;
        }
        pump(300);
        black_around = true;
        if (!screen_shows(target, 60, 20, &frame, present_frame)) {
            std::fprintf(stderr, "the frame is not twice its size in the middle of 760x520\n");
            ++failures;
        }
    }
    display_close();
    std::printf("%s %u bits: %s\n", options.fullscreen ? "fullscreen" : "windowed",
                display_state.pixel_format.dwRGBBitCount, failures == 0 ? "ok" : "FAILED");
    return failures == 0 ? 0 : 1;
}
