// The end-to-end tests' common ground: a working folder with the test's own pictures, the
// demo run in it on an X server, and frames on the screen compared with the frames that
// the demo's own code draws.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/frame/frame.h"
#include "app/frame/pictures.h"
#include "app/frame/view_caption.h"
#include "demo_process.h"
#include "jpeg_file.h"
#include "support/frame_drawer.h"
#include "support/scratch_dir.h"
#include "x11_probe.h"
#include "xvfb.h"

namespace fs = std::filesystem;

inline constexpr char TITLE[] = "software rendering examplecode by velto/zarnim";
inline constexpr int EXIT_WAIT_MS = 10000;

// Keeps a picture of a mismatch where the test log can point to it: a binary PPM file.
inline std::string save_picture(const std::string& name, const std::vector<std::uint32_t>& pixels,
                                int width, int height)
{
    fs::create_directories(E2E_FAILURE_DIR);
    const std::string path = std::string(E2E_FAILURE_DIR) + "/" + name + ".ppm";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "(could not save " + path + ")";
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (const std::uint32_t p : pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                      static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
    return path;
}

inline void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

inline std::vector<std::uint32_t> flat(int count, std::uint32_t colour)
{
    return std::vector<std::uint32_t>(static_cast<std::size_t>(count), colour);
}

// Smooth colourful patterns, so that neighbouring clock values give different frames.
inline std::vector<std::uint32_t> pattern(int width, int height, unsigned seed)
{
    std::mt19937 rng(seed);
    const int a = 1 + static_cast<int>(rng() % 7), b = 1 + static_cast<int>(rng() % 5);
    std::vector<std::uint32_t> p(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t r = static_cast<std::uint32_t>((x * a + y) & 255);
            const std::uint32_t g = static_cast<std::uint32_t>((y * b + 3 * x) & 255);
            const std::uint32_t bl = static_cast<std::uint32_t>(((x ^ y) * 5) & 255);
            p[static_cast<std::size_t>(y) * width + x] = (r << 16) | (g << 8) | bl;
        }
    }
    return p;
}

// The path that F12's line on stderr names, with the clock value in *ticks; empty when
// no such line is there yet.
inline std::string saved_frame_path(const std::string& err, std::uint32_t* ticks)
{
    const std::string lead = "demo: saved the frame of clock value ";
    const std::size_t at = err.rfind(lead);
    if (at == std::string::npos) return "";
    std::istringstream line(err.substr(at + lead.size()));
    std::string as, path;
    line >> *ticks >> as;
    std::getline(line, path);
    if (!path.empty() && path.back() == '\r') path.pop_back();  // a Windows program's line end
    return as == "as" && path.size() > 1 ? path.substr(1) : "";
}

class DemoOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(scratch_.path().empty());
        dir_ = scratch_.path();
        fs::create_directory(dir_ / "data");
    }

    void write_pictures(const std::vector<std::uint32_t>& texture,
                        const std::vector<std::uint32_t>& image,
                        const std::vector<std::uint32_t>& text)
    {
        ASSERT_TRUE(jpeg_file_write((dir_ / "data/texture.jpg").string(), texture, 256, 256, 95));
        ASSERT_TRUE(jpeg_file_write((dir_ / "data/image.jpg").string(), image, 320, 240, 95));
        ASSERT_TRUE(jpeg_file_write((dir_ / "data/text.jpg").string(), text, 320, 240, 95));
    }

    // Patterns of seed, seed + 1 and seed + 2 as the three pictures, and drawer_ with
    // their frames, which the screen is checked against.
    void write_patterns(unsigned seed)
    {
        write_pictures(pattern(256, 256, seed), pattern(320, 240, seed + 1),
                       pattern(320, 240, seed + 2));
        drawer_ = std::make_unique<FrameDrawer>((dir_ / "data").string());
        ASSERT_TRUE(drawer_->loaded());
    }

    // Waits until the demo's window is on the screen and shows a frame, and gives that
    // screenshot and the clock (the one the demo reads) right after it. The screen can be
    // black for a moment: a paint request brings the chain's other buffer forward, black
    // until the second present.
    bool wait_for_frame(X11Probe& x, DemoProcess& demo, Screenshot* shot = nullptr,
                        std::uint32_t* taken = nullptr, std::uint32_t (*clock)() = boot_ticks)
    {
        for (int i = 0; i < 1000 && demo.running(); ++i) {
            if (x.find_window(TITLE)) {
                Screenshot s = x.screenshot();
                const std::uint32_t after = clock();
                const bool drawn = std::any_of(s.pixels.begin(), s.pixels.end(),
                                               [](std::uint32_t p) { return p != 0; });
                if (drawn) {
                    if (shot) *shot = std::move(s);
                    if (taken) *taken = after;
                    return true;
                }
            }
            sleep_ms(10);
        }
        return false;
    }

    // The clock value, within [from, to], whose frame demo-render's code draws exactly as
    // the screen shows it; 0 with *found false when there is none.
    std::uint32_t matching_ticks(const std::vector<std::uint32_t>& frame, std::uint32_t from,
                                 std::uint32_t to, bool* found)
    {
        FrameDrawer drawer((dir_ / "data").string());
        *found = false;
        if (!drawer.loaded()) return 0;
        std::uint32_t ticks = to;
        for (; ticks - from <= to - from; --ticks) {
            if (drawer.frame_at(ticks) == frame) {
                *found = true;
                break;
            }
        }
        return ticks;
    }
    std::uint32_t matching_ticks(const Screenshot& shot, std::uint32_t from, std::uint32_t to,
                                 bool* found)
    {
        return matching_ticks(shot.pixels, from, to, found);
    }

    // Whether the screenshot is the frame of a clock value within [from, to]; on a mismatch
    // the message gives the range and the screenshot, saved under name.
    ::testing::AssertionResult is_frame_of_run(const Screenshot& shot, std::uint32_t from,
                                               std::uint32_t to, const char* name)
    {
        bool found = false;
        matching_ticks(shot, from, to, &found);
        if (found) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "no clock value from " << from << " to " << to
               << " gives the frame on the screen: "
               << save_picture(name, shot.pixels, shot.width, shot.height);
    }

    // The frame that area of the screenshot shows at a whole scale: every pixel of the
    // frame a block of scale x scale screen pixels of its colour. False when the area is
    // not the frame's size times scale, or a block is not of one colour.
    static bool frame_in(const Screenshot& shot, const ClientArea& area, int scale,
                         std::vector<std::uint32_t>* frame)
    {
        if (area.width != FRAME_WIDTH * scale || area.height != FRAME_HEIGHT * scale ||
            area.x < 0 || area.y < 0 || area.x + area.width > shot.width ||
            area.y + area.height > shot.height) {
            return false;
        }
        frame->assign(FRAME_PIXELS, 0);
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                const std::uint32_t p =
                    shot.pixels[static_cast<std::size_t>(area.y + y) * shot.width + area.x + x];
                std::uint32_t& f = (*frame)[(y / scale) * FRAME_WIDTH + x / scale];
                if (x % scale == 0 && y % scale == 0) {
                    f = p;
                } else if (f != p) {
                    return false;
                }
            }
        }
        return true;
    }

    // Waits until the demo's window has a client area of width x height and shows a frame
    // in it at a whole scale, not all black; gives that frame and the clock right after
    // the screenshot.
    bool wait_for_window_frame(X11Probe& x, DemoProcess& demo, int width, int height,
                               std::vector<std::uint32_t>* frame, std::uint32_t* taken,
                               std::uint32_t (*clock)() = boot_ticks)
    {
        for (int i = 0; i < 500 && demo.running(); ++i) {
            ClientArea area;
            if (x.client_area(x.find_window(TITLE), &area) && area.width == width &&
                area.height == height) {
                const Screenshot shot = x.screenshot();
                *taken = clock();
                if (frame_in(shot, area, width / FRAME_WIDTH, frame) &&
                    std::any_of(frame->begin(), frame->end(), [](std::uint32_t p) { return p; })) {
                    return true;
                }
            }
            sleep_ms(20);
        }
        return false;
    }

    // Waits until the demo's window, with a client area of width x height, shows a frame
    // and checks that the demo's code draws that frame for a clock value from from on;
    // *ticks is that value. A frame torn or half redrawn (during a resize or a switch of
    // modes) fails.
    ::testing::AssertionResult wait_for_run_frame(X11Probe& x, DemoProcess& demo, int width,
                                                  int height, std::uint32_t from,
                                                  std::uint32_t* ticks,
                                                  std::uint32_t (*clock)() = boot_ticks)
    {
        std::vector<std::uint32_t> frame;
        std::uint32_t taken = 0;
        if (!wait_for_window_frame(x, demo, width, height, &frame, &taken, clock)) {
            const Screenshot shot = x.screenshot();
            return ::testing::AssertionFailure()
                   << "no frame in a " << width << "x" << height
                   << " window: " << demo.stderr_text() << " screen: "
                   << save_picture("window-screen", shot.pixels, shot.width, shot.height);
        }
        bool found = false;
        *ticks = matching_ticks(frame, from, taken, &found);
        if (found) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "no frame of the run since " << from << ": "
               << save_picture("window-frame", frame, FRAME_WIDTH, FRAME_HEIGHT);
    }

    // The 320x240 frame that the window shows now at scale 1, or empty when it shows none
    // whole.
    std::vector<std::uint32_t> window_frame(X11Probe& x)
    {
        ClientArea area;
        std::vector<std::uint32_t> frame;
        if (!x.client_area(x.find_window(TITLE), &area) ||
            !frame_in(x.screenshot(), area, 1, &frame)) {
            frame.clear();
        }
        return frame;
    }

    // Waits up to ten seconds until the window, at scale 1, shows the frame of ticks.
    ::testing::AssertionResult shows_frame_of(X11Probe& x, FrameDrawer& drawer, std::uint32_t ticks,
                                              const char* name)
    {
        const std::vector<Pixel> expected = drawer.frame_at(ticks);
        std::vector<std::uint32_t> frame;
        for (int i = 0; i < 500; ++i) {
            frame = window_frame(x);
            if (frame == expected) return ::testing::AssertionSuccess();
            sleep_ms(20);
        }
        return ::testing::AssertionFailure()
               << "the window does not show the frame of " << ticks << ": "
               << save_picture(name, frame, FRAME_WIDTH, FRAME_HEIGHT);
    }

    // The frame in the demo's window at scale 1, whatever its title says after TITLE.
    std::vector<std::uint32_t> view_shown(X11Probe& x)
    {
        ClientArea area;
        std::vector<std::uint32_t> frame;
        const unsigned long window = x.find_window(x.window_title_starting(TITLE));
        if (!x.client_area(window, &area) || !frame_in(x.screenshot(), area, 1, &frame)) {
            frame.clear();
        }
        return frame;
    }

    // Waits until the window shows the view of ticks under the title that names it.
    ::testing::AssertionResult shows_view(X11Probe& x, FrameDrawer& drawer, std::uint32_t ticks,
                                          const FrameView& view, const char* name)
    {
        const std::vector<Pixel> expected = drawer.view_at(ticks, view);
        const std::string title =
            frame_view_plain(view) ? std::string(TITLE)
                                   : std::string(TITLE) + " - " + frame_view_caption(view, ticks);
        std::vector<std::uint32_t> frame;
        for (int i = 0; i < 500; ++i) {
            frame = view_shown(x);
            if (frame == expected && x.window_title_starting(TITLE) == title) {
                return ::testing::AssertionSuccess();
            }
            sleep_ms(20);
        }
        return ::testing::AssertionFailure()
               << "not the " << name << " view of " << ticks << " (title '"
               << x.window_title_starting(TITLE) << "', wanted '" << title
               << "'): " << save_picture(name, frame, FRAME_WIDTH, FRAME_HEIGHT);
    }

    ScratchDir scratch_{"demo-e2e"};
    fs::path dir_;
    std::unique_ptr<FrameDrawer> drawer_;  // made by write_patterns
};
