// demo-render's views: --stage final is today's frame, each other view is the frame's own
// stage at every depth and size, bad values are refused; and the pictures of
// docs/how-a-frame-is-made.md are what demo-render draws today.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame/frame_kernels.h"
#include "app/frame/frame_view.h"
#include "app/frame/pictures.h"
#include "support/run_command.h"
#include "support/scratch_dir.h"
#include "tests/app/png_pixels.h"
#include "tests/picture/test_support.h"

namespace fs = std::filesystem;

namespace {

// Through a cross build's emulator, on the one thread it can run (DEMO_RENDER_JOBS).
Outcome render(const fs::path& dir, const std::string& args)
{
    // The command runs in dir, so relative names in args are found there, and it goes through the
    // shell, so args may hold quotes and redirections.
    return run_in(dir, DEMO_RENDER_EMULATOR " '" DEMO_RENDER_PATH "' " DEMO_RENDER_JOBS " " + args);
}

// Pictures of the test's own: colour ramps that no picture of data/ holds.
void write_ramp(const fs::path& path, int width, int height, int seed)
{
    // The callback fills one row of three bytes per pixel. Sums wrap at 256: with seed 3, x = 100
    // and y = 0 the first byte is 300 - 256 = 44. The seed keeps the three pictures apart. JPEG
    // loses some detail, which does no harm, as both sides of the comparison decode the same file.
    const Bytes jpeg =
        encode_jpeg({width, height, 3, JpegKind::Baseline, 90}, [&](int y, std::uint8_t* line) {
            for (int x = 0; x < width; ++x) {
                line[3 * x] = static_cast<std::uint8_t>(x * seed + y);
                line[3 * x + 1] = static_cast<std::uint8_t>(y * 3 - x);
                line[3 * x + 2] = static_cast<std::uint8_t>(x ^ y);
            }
        });
    ASSERT_TRUE(write_file(path, jpeg));
}

// Draws each view twice from the same pictures and clock value, once by running demo-render and
// once by calling the frame code directly, and expects identical bytes.
TEST(DemoRenderViews, EachStageIsTheFramesOwnAtEveryDepthAndFinalIsTodaysFrame)
{
    const ScratchDir scratch("render-views");
    const fs::path dir = scratch.path();
    fs::create_directory(dir / "data");
    write_ramp(dir / "data/texture.jpg", 256, 256, 3);
    write_ramp(dir / "data/image.jpg", 320, 240, 5);
    write_ramp(dir / "data/text.jpg", 320, 240, 7);
    Pictures pictures{};
    ASSERT_EQ(pictures_load((dir / "data").string().c_str(), &pictures), 1);
    const GridPtr grid(grid_create(FRAME_WIDTH, FRAME_HEIGHT));
    FrameViewScratch* views = frame_view_scratch_create();
    std::vector<Pixel> scratch_frame(FRAME_PIXELS);
    constexpr std::uint32_t T = 65432;
    // The last entry gives no options and expects the final stage without a grid, which pins the
    // default. --grid stands once after --stage and once before it, so the order must not matter.
    const struct {
        const char* options;
        FrameView view;
    } cases[] = {{"--stage map", {FrameStage::map, false}},
                 {"--stage crossfade --grid", {FrameStage::crossfade, true}},
                 {"--stage texture", {FrameStage::texture, false}},
                 {"--grid --stage final", {FrameStage::final, true}},
                 {"--stage final", {FrameStage::final, false}},
                 {"", {FrameStage::final, false}}};
    for (const std::uint32_t depth : {32u, 24u, 16u, 15u}) {
        // Bytes in one row without padding: 320 * 4 = 1280 at 32 bits, so a whole frame of 240
        // rows is 307200 bytes.
        const std::uint32_t line = FRAME_WIDTH * converter_bytes_per_pixel(depth);
        for (const auto& c : cases) {
            // Every view at 32 bits; at the other depths, whose converters the unit tests
            // check for each view, the map and the frame.
            const bool map_or_frame = c.view.stage == FrameStage::map || c.options[0] == '\0';
            // All six cases run at 32 bits, but only the map and the case without options at the
            // other three depths: 6 + 3 * 2 = 12 runs.
            if (depth != 32 && !map_or_frame) continue;
            SCOPED_TRACE(std::string(c.options) + " at depth " + std::to_string(depth));
            const Outcome r =
                render(dir, "--data data --ticks " + std::to_string(T) + " --depth " +
                                std::to_string(depth) + " " + c.options + " --out v.raw");
            ASSERT_EQ(r.status, 0) << r.err;
            std::string expected(static_cast<std::size_t>(line) * FRAME_HEIGHT, '\0');
            const SurfaceLines lines{reinterpret_cast<std::uint8_t*>(expected.data()),
                                     static_cast<std::ptrdiff_t>(line), depth};
            // The expected bytes come from the scalar kernels, so whichever kernels the program
            // picks must agree with them to the last bit.
            frame_view_draw_into(kernels_for(SimdLevel::scalar), lines, scratch_frame.data(),
                                 grid.get(), pictures, T, c.view, views);
            // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary
            // frames.
            EXPECT_TRUE(read_file(dir / "v.raw") == expected);
        }
    }
    // With --count, --scale and stdout as ever: two frames of the map twice as large.
    const Outcome piped = render(dir,
                                 "--data data --ticks 10 --count 2 --scale 2 --stage map "
                                 "--grid --out - >piped.raw");
    ASSERT_EQ(piped.status, 0) << piped.err;
    // Two frames of 640 x 480 at four bytes a pixel, 2457600 bytes. Any message mixed into stdout
    // would make the file longer; the pixels themselves are not compared here.
    EXPECT_EQ(fs::file_size(dir / "piped.raw"), 2u * 640 * 480 * 4);
    frame_view_scratch_free(views);
    std::free(pictures.texture);
    std::free(pictures.image);
    std::free(pictures.text);
}

// Each bad option follows a valid --out, so the missing x.raw shows that the whole command line is
// judged before any output is created.
TEST(DemoRenderViews, BadViewsAreNamedWithWhatTheyTake)
{
    const ScratchDir scratch("render-views-bad");
    const struct {
        const char* options;
        const char* message;
    } cases[] = {
        {"--stage mapped", "bad value 'mapped' for --stage: map, crossfade, final or texture"},
        {"--stage=", "bad value '' for --stage: map, crossfade, final or texture"},
        {"--grid=1", "option '--grid' takes no value"},
        {"--deform bent", "bad value 'bent' for --deform: plane, wave or ripple"},
    };
    for (const auto& c : cases) {
        const Outcome r = render(scratch.path(), std::string("--ticks 0 --out x.raw ") + c.options);
        EXPECT_EQ(r.status, 2) << c.options;
        // rfind with position 0 can match only at the start, so this tests the first line and lets
        // more text follow it.
        EXPECT_EQ(r.err.rfind(std::string("demo-render: ") + c.message + "\n", 0), 0u) << r.err;
        EXPECT_FALSE(fs::exists(scratch.path() / "x.raw")) << c.options;
    }
}

// docs/frame/pictures.txt: a file name and demo-render's options a line. The pixels are
// compared, not the PNG files' bytes, which another zlib may pack otherwise.
TEST(DocsPictures, AreWhatDemoRenderDrawsToday)
{
    const ScratchDir scratch("docs-pictures");
    std::ifstream list(fs::path(DEMO_DOCS_DIR) / "frame/pictures.txt");
    ASSERT_TRUE(list) << "no docs/frame/pictures.txt";
    int checked = 0;
    for (std::string entry; std::getline(list, entry);) {
        if (entry.empty() || entry[0] == '#') continue;
        std::istringstream words(entry);
        std::string name;
        words >> name;
        // The rest of the line keeps its leading space, which separates it from --data in the
        // command below. The name must begin in the first column, since its length is also used as
        // the offset: "a --grid" gives "a" and " --grid".
        const std::string options = entry.substr(name.size());
        SCOPED_TRACE(name);
        const Outcome r =
            render(scratch.path(), "--data '" DEMO_DATA_DIR "'" + options + " --out drawn.raw");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string drawn = read_file(scratch.path() / "drawn.raw");
        int width = 0, height = 0;
        const std::string picture = std::string(DEMO_DOCS_DIR) + "/frame/" + name + ".png";
        const std::vector<Pixel> committed = png_pixels(picture, &width, &height);
        // png_pixels leaves both sizes at 0 when it cannot read the file, so a missing or broken
        // picture stops here with its path.
        ASSERT_EQ(width, FRAME_WIDTH) << picture;
        ASSERT_EQ(height, FRAME_HEIGHT) << picture;
        // Four bytes for each pixel, which also keeps the memcpy below within both buffers.
        ASSERT_EQ(drawn.size(), committed.size() * 4);
        std::vector<Pixel> words32(committed.size());
        std::memcpy(words32.data(), drawn.data(), drawn.size());
        // png_pixels clears the top byte of its words, so it is cleared here too and only the
        // colours count.
        for (Pixel& p : words32) p &= 0x00FFFFFFu;
        std::size_t first = 0;
        while (first < committed.size() && committed[first] == words32[first]) ++first;
        // The index reaches the size only when all pixels agree. Otherwise it is turned into a
        // column and a row: index 1000 is 3 * 320 + 40, so pixel (40, 3).
        EXPECT_EQ(first, committed.size())
            << picture << " differs first at pixel (" << first % FRAME_WIDTH << ", "
            << first / FRAME_WIDTH << "): run scripts/docs-pictures.sh and commit the pictures";
        ++checked;
    }
    // Keeps a list that is empty or all comments from passing without a single comparison; more
    // pictures may be added freely.
    EXPECT_GE(checked, 7) << "the page's seven pictures";
}

}  // namespace
