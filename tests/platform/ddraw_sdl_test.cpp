// The SDL2 display behind "ddraw.dll", on SDL's dummy video driver: display modes held in
// their own depth, the flip chain's two buffers, pixel formats, lost surfaces after a
// render reset, the windowed surfaces and the checks of every record handed in.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/ddraw.h"
#include "platform/failure.h"
#include "platform/modules.h"
#include "platform/testing.h"
#include "platform_support.h"

namespace {

// Drives the display through DirectDrawCreate, looked up by name as a client would do it, and
// checks the result codes, surface memory and present counts that come back. create_ddraw,
// open_chain and lock build the common starting state, and the tests then set modes, flip, lock,
// blit and restore. A flip chain needs both a cooperative level and a display mode before its
// surface is created, while the windowed test sets just the level. The offered depths, the failure
// text and the present count are reached through free functions rather than the DirectDraw object.
IDirectDraw* create_ddraw()
{
    const auto create = reinterpret_cast<DirectDrawCreateFn>(
        GetProcAddress(LoadLibraryA("ddraw.dll"), "DirectDrawCreate"));
    IDirectDraw* ddraw = nullptr;
    EXPECT_NE(create, nullptr);
    EXPECT_EQ(create(nullptr, &ddraw, nullptr), DD_OK);
    return ddraw;
}

// Fields other than the size, flags and caps are zero, so a caller that passes further flags fills
// in the matching fields itself, such as dwBackBufferCount.
DDSURFACEDESC desc_for(DWORD flags, DWORD caps)
{
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof desc);
    // The interface's fixed record size, not sizeof, which can differ with this machine's pointer
    // width; Lock refuses any mismatch.
    desc.dwSize = DDSURFACEDESC_SIZE;
    desc.dwFlags = flags;
    desc.ddsCaps.dwCaps = caps;
    return desc;
}

// The pointers stay null if a step of open_chain fails, since its checks record a failure without
// stopping.
struct Chain {
    IDirectDraw* ddraw = nullptr;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* back = nullptr;
};

Chain open_chain(DWORD bits)
{
    Chain c;
    HWND window = make_window("chain", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240);
    c.ddraw = create_ddraw();
    // The surface description below carries neither size nor depth: the chain takes its format
    // from this mode.
    EXPECT_EQ(c.ddraw->SetDisplayMode(320, 240, bits), DD_OK);
    EXPECT_EQ(c.ddraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    DDSURFACEDESC desc = desc_for(DDSD_CAPS | DDSD_BACKBUFFERCOUNT, 0x4218);
    desc.dwBackBufferCount = 1;
    EXPECT_EQ(c.ddraw->CreateSurface(&desc, &c.primary, nullptr), DD_OK);
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    EXPECT_EQ(c.primary->GetAttachedSurface(&caps, &c.back), DD_OK);
    return c;
}

// Locks the whole surface. A refused lock gives null and leaves *pitch as it was; after a
// successful one the caller must pass the returned pointer to Unlock before locking again.
std::uint8_t* lock(IDirectDrawSurface* surface, LONG* pitch)
{
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = DDSURFACEDESC_SIZE;
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) {
        return nullptr;
    }
    *pitch = desc.lPitch;
    return static_cast<std::uint8_t*>(desc.lpSurface);
}

TEST(SdlDisplay, OffersThirtyTwoTwentyFourAndSixteenBitsOnly)
{
    IDirectDraw* ddraw = create_ddraw();
    for (DWORD bits : {32u, 24u, 16u}) {
        EXPECT_EQ(ddraw->SetDisplayMode(320, 240, bits), DD_OK) << bits;
    }
    for (DWORD bits : {15u, 8u, 0u, 64u}) {
        EXPECT_LT(ddraw->SetDisplayMode(320, 240, bits), 0) << bits;
    }
    // Depth 32 was accepted above, so here only the zero width and the huge height can be the
    // cause of refusal.
    EXPECT_LT(ddraw->SetDisplayMode(0, 240, 32), 0);
    EXPECT_LT(ddraw->SetDisplayMode(320, 100000, 32), 0);
    EXPECT_EQ(ddraw->Release(), 0u);
}

// The size stays at 320x240 throughout, so the depth alone decides between refusal and success.
TEST(SdlDisplay, RefusedDepthsFollowTheOffer)
{
    platform_display_offer_depths(PLATFORM_DEPTH_16);
    IDirectDraw* ddraw = create_ddraw();
    EXPECT_LT(ddraw->SetDisplayMode(320, 240, 32), 0);
    EXPECT_LT(ddraw->SetDisplayMode(320, 240, 24), 0);
    EXPECT_EQ(ddraw->SetDisplayMode(320, 240, 16), DD_OK);
    ddraw->Release();
}

TEST(SdlDisplay, NoOfferedDepthIsGivenAsTheReasonNamingSizeAndDepths)
{
    platform_display_offer_depths(0);
    IDirectDraw* ddraw = create_ddraw();
    EXPECT_LT(ddraw->SetDisplayMode(320, 240, 32), 0);
    EXPECT_STREQ(platform_display_failure(), "no display mode of 320x240 at 32 bits per pixel");
    EXPECT_LT(ddraw->SetDisplayMode(320, 240, 24), 0);
    EXPECT_LT(ddraw->SetDisplayMode(320, 240, 16), 0);
    // Refusals at one size gather into a single message in the order tried: 32 alone after the
    // first call, then 24 and 16 joined to it.
    EXPECT_STREQ(platform_display_failure(),
                 "no display mode of 320x240 at 32, 24 or 16 bits per pixel");
    // A mode that is set forgets the depths refused before it.
    platform_display_offer_depths(PLATFORM_DEPTH_16);
    ddraw->Release();
    ddraw = create_ddraw();
    EXPECT_EQ(ddraw->SetDisplayMode(320, 240, 16), DD_OK);
    EXPECT_LT(ddraw->SetDisplayMode(640, 480, 32), 0);
    EXPECT_STREQ(platform_display_failure(), "no display mode of 640x480 at 32 bits per pixel");
    ddraw->Release();
}

struct FormatCase {
    DWORD bits;
    DWORD red, green, blue;
    // Bytes in a line of 320 pixels: 320 * 4 = 1280, 320 * 3 = 960, 320 * 2 = 640. It is a lower
    // bound, so lines may be padded.
    LONG min_pitch;
};

class ChainFormat : public ::testing::TestWithParam<FormatCase> {};

// Follows one buffer by its address: it is filled while behind, goes to the front with the first
// flip, and must be behind again, contents intact, after the second.
TEST_P(ChainFormat, HoldsTheModesFormatInTwoBuffersThatFlipExchanges)
{
    const FormatCase& f = GetParam();
    Chain c = open_chain(f.bits);
    DDPIXELFORMAT format{};
    format.dwSize = 32;
    ASSERT_EQ(c.primary->GetPixelFormat(&format), DD_OK);
    EXPECT_EQ(format.dwFlags, DDPF_RGB);
    EXPECT_EQ(format.dwRGBBitCount, f.bits);
    EXPECT_EQ(format.dwRBitMask, f.red);
    EXPECT_EQ(format.dwGBitMask, f.green);
    EXPECT_EQ(format.dwBBitMask, f.blue);

    LONG pitch = 0;
    std::uint8_t* first = lock(c.back, &pitch);
    ASSERT_NE(first, nullptr);
    EXPECT_GE(pitch, f.min_pitch);
    // Fills every line including any padding, so the byte checked later at pitch * 239, the start
    // of the last line, is sure to have been written.
    std::memset(first, 0x5A, static_cast<std::size_t>(pitch) * 240);
    EXPECT_EQ(c.back->Unlock(first), DD_OK);
    EXPECT_EQ(c.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    std::uint8_t* second = lock(c.back, &pitch);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "the other buffer is behind now";
    // Nothing has written to this buffer yet, so a zero here is its initial content and not the
    // result of a clear.
    EXPECT_EQ(second[0], 0) << "buffers start black";
    c.back->Unlock(second);
    EXPECT_EQ(c.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(lock(c.back, &pitch), first);
    EXPECT_EQ(first[pitch * 239], 0x5A) << "a flip keeps the buffers' contents";
    c.back->Unlock(first);
    c.primary->Release();
    // A count of zero shows that the reference from create_ddraw was the last one left.
    EXPECT_EQ(c.ddraw->Release(), 0u);
}

// The 16-bit masks split the pixel 5-6-5: 0xF800 is the top five bits, 0x07E0 the middle six and
// 0x001F the low five.
INSTANTIATE_TEST_SUITE_P(Modes, ChainFormat,
                         ::testing::Values(FormatCase{32, 0xFF0000u, 0xFF00u, 0xFFu, 1280},
                                           FormatCase{24, 0xFF0000u, 0xFF00u, 0xFFu, 960},
                                           FormatCase{16, 0xF800u, 0x07E0u, 0x001Fu, 640}),
                         [](const ::testing::TestParamInfo<FormatCase>& param_info) {
    // Test names may hold only letters, digits and underscores, so the depth gets a plain prefix,
    // as in bits16.
    return "bits" + std::to_string(param_info.param.bits);
});

// The set-up's clears bring black buffers to the front before any picture: those flips
// show nothing and wait for no refresh. From the first picture on, every flip presents,
// black or not.
TEST(SdlDisplay, BlackFlipsBeforeTheFirstPictureAreNotPresented)
{
    Chain c = open_chain(32);
    // Later counts are compared with this one, so presents made before this point do not matter.
    const std::uint32_t start = platform_presents();
    EXPECT_EQ(c.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(c.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(platform_presents(), start) << "two black flips";

    LONG pitch = 0;
    std::uint8_t* lines = lock(c.back, &pitch);
    ASSERT_NE(lines, nullptr);
    // A line is 320 * 4 = 1280 bytes, so 1279 is its last index and 239 the last of 240 lines. A
    // black check that stopped short of the end would miss this byte.
    lines[pitch * 239 + 1279] = 1;  // the last byte of the last line
    c.back->Unlock(lines);
    EXPECT_EQ(c.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(platform_presents(), start + 1) << "one byte makes a picture";
    // The buffer that comes forward now is the one never drawn on, so this flip shows black.
    EXPECT_EQ(c.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(platform_presents(), start + 2) << "black after a picture is shown";
    c.ddraw->Release();
}

TEST(SdlDisplay, SurfacesAreLostAfterARenderResetUntilRestored)
{
    Chain c = open_chain(32);
    EXPECT_EQ(c.primary->IsLost(), DD_OK);
    // Stands in for the renderer losing its contents; the surfaces must report it without any call
    // on them in between.
    push_render_reset();
    EXPECT_EQ(c.primary->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(c.back->IsLost(), DDERR_SURFACELOST) << "the back buffer follows its chain";
    EXPECT_LT(c.primary->Flip(nullptr, DDFLIP_WAIT), 0);
    // Restoring the primary alone is enough for the next flip of the chain to succeed.
    EXPECT_EQ(c.primary->Restore(), DD_OK);
    EXPECT_EQ(c.primary->IsLost(), DD_OK);
    EXPECT_EQ(c.primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    c.ddraw->Release();
}

// An inactive fullscreen demo presents nothing, yet its frames must not outrun the
// display: each frame that the message pump sees end without a present waits for the
// next refresh (60 Hz on the dummy display, which reports no rate).
TEST(SdlDisplay, FullscreenFramesWithoutAPresentWaitForTheRefresh)
{
    Chain c = open_chain(32);
    MSG msg;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 6; ++frame) {
        // An empty queue ends the frame. The loop never flips, so any waiting has to come from the
        // message pump itself.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Six frames have five gaps between them. At 60 Hz a gap is about 16.7 ms, or 83 ms in all, so
    // the bound of 5 * 16 = 80 ms leaves a little room for rounding.
    EXPECT_GE(elapsed, std::chrono::milliseconds(5 * 16)) << "the first frame starts the pace";
    c.ddraw->Release();
}

TEST(SdlDisplay, RecordsWithTheWrongSizeAreRefused)
{
    Chain c = open_chain(32);
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;  // the size of this machine's layout, not 108
    EXPECT_EQ(c.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
    DDPIXELFORMAT format{};
    // The other tests pass 32 here and succeed, so the size alone causes this refusal.
    format.dwSize = 24;
    EXPECT_EQ(c.primary->GetPixelFormat(&format), DDERR_INVALIDPARAMS);
    // The chain's primary is still alive at this point, which is what makes a second one fail.
    DDSURFACEDESC second = desc_for(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE);
    IDirectDrawSurface* other = nullptr;
    EXPECT_LT(c.ddraw->CreateSurface(&second, &other, nullptr), 0) << "one primary only";
    LONG pitch = 0;
    // Relies on the lock refused above for its record size having left the buffer unlocked.
    std::uint8_t* lines = lock(c.back, &pitch);
    // The failed second lock must not disturb the first: lines is still the pointer that Unlock
    // accepts next, once and no more.
    EXPECT_EQ(lock(c.back, &pitch), nullptr) << "locked already";
    c.back->Unlock(lines);
    EXPECT_EQ(c.back->Unlock(lines), DDERR_NOTLOCKED);
    c.ddraw->Release();
}

// No display mode is set here: with the normal cooperative level the primary takes its format from
// the desktop. The picture is drawn in an offscreen surface and reaches the window by Blt, as
// there is no chain to flip.
TEST(SdlDisplay, WindowedPrimaryHasTheDesktopsFormatAndBlitsTheOffscreenSurface)
{
    HWND window = make_window("windowed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 336, 279);
    IDirectDraw* ddraw = create_ddraw();
    ASSERT_EQ(ddraw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
    DDSURFACEDESC desc = desc_for(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE);
    IDirectDrawSurface* primary = nullptr;
    ASSERT_EQ(ddraw->CreateSurface(&desc, &primary, nullptr), DD_OK);
    DDPIXELFORMAT format{};
    format.dwSize = 32;
    primary->GetPixelFormat(&format);
    EXPECT_EQ(format.dwFlags, DDPF_RGB);
    EXPECT_EQ(format.dwRGBBitCount, 32u) << "the dummy desktop is four-byte XRGB";

    // Unlike the primary, an offscreen surface takes its size from the description, so the width
    // and height flags must accompany the two fields.
    DDSURFACEDESC plain = desc_for(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_OFFSCREENPLAIN);
    plain.dwWidth = 320;
    plain.dwHeight = 240;
    IDirectDrawSurface* offscreen = nullptr;
    ASSERT_EQ(ddraw->CreateSurface(&plain, &offscreen, nullptr), DD_OK);
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(ddraw->CreateClipper(0, &clipper, nullptr), DD_OK);
    EXPECT_EQ(clipper->SetHWnd(0, window), DD_OK);
    EXPECT_EQ(primary->SetClipper(clipper), DD_OK);

    LONG pitch = 0;
    std::uint8_t* lines = lock(offscreen, &pitch);
    ASSERT_NE(lines, nullptr);
    // Exactly 320 pixels of four bytes, with no padding; the chain test accepts a larger pitch.
    EXPECT_EQ(pitch, 1280);
    offscreen->Unlock(lines);
    POINT origin{0, 0};
    // The primary is addressed in screen coordinates, so the client area's corner is translated
    // first. Both rectangles measure 320x240, so the blit does not stretch.
    ClientToScreen(window, &origin);
    RECT dst{origin.x, origin.y, origin.x + 320, origin.y + 240};
    RECT src{0, 0, 320, 240};
    EXPECT_EQ(primary->Blt(&dst, offscreen, &src, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_LT(primary->Flip(nullptr, DDFLIP_WAIT), 0) << "a window has no chain";
    // Blits go one way: the offscreen surface is refused as a target when the primary is the
    // source.
    EXPECT_LT(offscreen->Blt(&dst, primary, &src, DDBLT_WAIT, nullptr), 0);
    primary->Release();
    EXPECT_EQ(ddraw->Release(), 0u);
}

TEST(SdlDisplay, SurfacesNeedACooperativeLevelAndTheChainAMode)
{
    HWND window = make_window("levels", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240);
    IDirectDraw* ddraw = create_ddraw();
    DDSURFACEDESC desc = desc_for(DDSD_CAPS | DDSD_BACKBUFFERCOUNT, 0x4218);
    desc.dwBackBufferCount = 1;
    IDirectDrawSurface* primary = nullptr;
    // The same description is used for both attempts, so the differing errors come from the
    // object's state: first no cooperative level, then a level but no display mode.
    EXPECT_EQ(ddraw->CreateSurface(&desc, &primary, nullptr), DDERR_NOCOOPERATIVELEVELSET);
    EXPECT_LT(ddraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL), 0);
    EXPECT_LT(ddraw->SetCooperativeLevel(window, 0x10), 0) << "exclusive needs fullscreen";
    ASSERT_EQ(ddraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    EXPECT_EQ(ddraw->CreateSurface(&desc, &primary, nullptr), DDERR_INVALIDMODE);
    EXPECT_EQ(primary, nullptr);
    ddraw->Release();
}

TEST(SdlDisplayWithoutVideo, DirectDrawCreateFails)
{
    // SDL reads this variable when its video starts, so it must be set before the create call. It
    // stays set for the rest of the process.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const auto create = reinterpret_cast<DirectDrawCreateFn>(
        GetProcAddress(LoadLibraryA("ddraw.dll"), "DirectDrawCreate"));
    // Starts as a non-null pointer, its own address and never dereferenced, so the null check
    // below proves that the failing call cleared the output.
    IDirectDraw* ddraw = reinterpret_cast<IDirectDraw*>(&ddraw);
    EXPECT_LT(create(nullptr, &ddraw, nullptr), 0);
    EXPECT_EQ(ddraw, nullptr);
}

}  // namespace
