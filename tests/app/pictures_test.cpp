// The pictures one slot at a time, as the browser hands them over: the same pixels as
// the desktop's loader from the same files, the same error line for every way a file
// cannot be used, and the frame step that both the desktop and the page take.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/frame/frame_step.h"
#include "app/frame/pictures.h"
#include "support/scratch_dir.h"

namespace {

std::vector<std::uint8_t> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

struct OwnedPictures {
    Pictures p{};
    ~OwnedPictures()
    {
        std::free(p.texture);
        std::free(p.image);
        std::free(p.text);
    }
};

const std::string DATA = DEMO_DATA_DIR;

// The three slots in the desktop's order, each the pixels the desktop's loader gives.
TEST(PicturesBySlot, GiveTheDesktopsPixels)
{
    OwnedPictures desktop, slots;
    ASSERT_FALSE(pictures_load_checked(DATA.c_str(), &desktop.p).failed());
    const char* names[] = {"texture.jpg", "image.jpg", "text.jpg"};
    for (std::size_t slot = 0; slot < PICTURE_SLOTS; ++slot) {
        ASSERT_STREQ(pictures_slot_name(slot), names[slot]);
        const std::string path = DATA + "/" + names[slot];
        const std::vector<std::uint8_t> bytes = read_bytes(path);
        EXPECT_FALSE(pictures_decode_slot(slot, path.c_str(), bytes.data(), bytes.size(), &slots.p)
                         .failed());
    }
    EXPECT_EQ(pictures_slot_name(PICTURE_SLOTS), nullptr);
    EXPECT_EQ(std::memcmp(slots.p.texture, desktop.p.texture, 256 * 256 * sizeof(Pixel)), 0);
    EXPECT_EQ(std::memcmp(slots.p.image, desktop.p.image, FRAME_PIXELS * sizeof(Pixel)), 0);
    EXPECT_EQ(std::memcmp(slots.p.text, desktop.p.text, FRAME_PIXELS * sizeof(Pixel)), 0);
}

// A file in image.jpg's place that cannot be used: the line is the desktop's, word for
// word, and the slot stays empty.
TEST(PicturesBySlot, FailWithTheDesktopsLine)
{
    const std::vector<std::uint8_t> image = read_bytes(DATA + "/image.jpg");
    const std::vector<std::uint8_t> texture = read_bytes(DATA + "/texture.jpg");
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a JPEG", {'h', 'e', 'l', 'l', 'o', '\n'}},
        {"the texture's size", texture},
        {"cut in half", std::vector<std::uint8_t>(image.begin(), image.begin() + image.size() / 2)},
    };
    for (const auto& c : cases) {
        ScratchDir dir("pictures-slot");
        ASSERT_FALSE(dir.path().empty());
        const std::string folder = dir.path().string();
        for (const char* name : {"texture.jpg", "text.jpg"}) {
            write_bytes(folder + "/" + name, read_bytes(DATA + "/" + name));
        }
        write_bytes(folder + "/image.jpg", c.bytes);
        OwnedPictures desktop, slots;
        const LoadError want = pictures_load_checked(folder.c_str(), &desktop.p);
        ASSERT_TRUE(want.failed()) << c.what;
        const std::string path = folder + "/image.jpg";
        const LoadError got =
            pictures_decode_slot(1, path.c_str(), c.bytes.data(), c.bytes.size(), &slots.p);
        EXPECT_EQ(load_error_line(got), load_error_line(want)) << c.what;
        EXPECT_EQ(slots.p.image, nullptr) << c.what;
    }
}

const Pixel* presented = nullptr;
void record_present(const Pixel* frame) { presented = frame; }

// One step: the frame of the clock value drawn into the scene's frame, then handed over.
TEST(FrameStep, DrawsTheFrameOfItsClockValueAndPresentsIt)
{
    OwnedPictures pictures;
    ASSERT_FALSE(pictures_load_checked(DATA.c_str(), &pictures.p).failed());
    const GridPtr grid(grid_create(FRAME_WIDTH, FRAME_HEIGHT));
    std::vector<Pixel> stepped(FRAME_PIXELS), drawn(FRAME_PIXELS);
    frame_step(FrameScene{stepped.data(), grid.get(), &pictures.p}, 2718281, record_present);
    EXPECT_EQ(presented, stepped.data());
    frame_draw(drawn.data(), grid.get(), pictures.p, 2718281);
    EXPECT_EQ(stepped, drawn);
}

}  // namespace
