// Sequence tests of display_open against the recording stand-in: the calls in their order
// with their arguments, the mode fallback, the cleared flip chain, the pixel format
// checks and each failing step. display/ keeps module-level state, so every test opens
// the display at most once and runs in a process of its own.
#include <gtest/gtest.h>

#include "display/display.h"
#include "platform/modules.h"
#include "sequence_support.h"

namespace {

// Opens the display against a scripted recorder and compares the text log of DirectDraw calls with
// the expected sequence. Each test fills in a script that says which calls fail and which pixel
// format is reported, installs it, and only then calls display_open. Afterwards it reads the
// recorder's log and surfaces together with display_state. Small builders assemble the expected
// fullscreen log from a head of mode attempts, the clear passes and a tail. Parameterised suites
// vary the refused depths, the primary's format and the failing step.
const char* const TITLE = "sequence test";

using Log = std::vector<std::string>;

// The calls of a fullscreen open up to the cooperative level, for the refused depths.
Log fullscreen_head(int refused)
{
    Log log{"DirectDrawCreate(null,out,null)"};
    const int depths[] = {32, 24, 16};
    // The attempt after the last refusal is logged too, so one refusal gives 32 and 24. The second
    // condition stops at three attempts when all of them are refused.
    for (int i = 0; i <= refused && i < 3; ++i) {
        log.push_back("ddraw.SetDisplayMode(320,240," + std::to_string(depths[i]) + ")");
    }
    return log;
}

Log clear_pass()
{
    return {"primary.Restore()", "back.Lock(null,size=108,0x1,null)", "back.Unlock(locked)",
            "primary.Flip(null,0x1)"};
}

Log fullscreen_tail()
{
    Log log{"ddraw.SetCooperativeLevel(window,0x11)",
            "ddraw.CreateSurface(size=108,flags=0x21,caps=0x4218,backbuffers=1,width=0,"
            "height=0,rest=0,null)",
            "primary.GetAttachedSurface(0x4)"};
    // Each pass clears the back buffer and then flips, so the next pass reaches the buffer that
    // was in front before.
    for (int pass = 0; pass < DISPLAY_CLEAR_PASSES; ++pass) {
        const Log one = clear_pass();
        log.insert(log.end(), one.begin(), one.end());
    }
    // The format is read once, after the clearing, and is the last call of a successful open.
    log.push_back("primary.GetPixelFormat(size=32)");
    return log;
}

// The first log is taken by value, so appending to it leaves the caller's log unchanged.
Log joined(Log a, const Log& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The mode fallback: each depth that is offered is taken, with its converter and its
// clear of width x bytes per pixel per line; both buffers end black, canaries intact.
struct ModeCase {
    // Must be a leading part of the order 32, 24, 16, because its size also tells fullscreen_head
    // how many attempts were refused.
    std::vector<DWORD> refused;
    DWORD bits;
    int bytes_per_pixel;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in its
// messages.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.bits << " bits"; }

class FullscreenMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FullscreenMode, FallsBackInOrderAndClearsBothBuffers)
{
    const ModeCase& c = GetParam();
    RecordingScript script;
    script.refused_depths = c.refused;
    recorder_install(script);

    ASSERT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, 1), 1);

    Recorder& r = recorder();
    EXPECT_EQ(r.log,
              joined(fullscreen_head(static_cast<int>(c.refused.size())), fullscreen_tail()));
    // Zero masks leave the choice to the bit count alone, so 16 means the 5-6-5 converter here.
    EXPECT_EQ(display_state.converter, converter_select(c.bits, 0, 0, 0));
    EXPECT_EQ(display_state.pixel_format.dwRGBBitCount, c.bits);
    EXPECT_EQ(display_state.active, 1);
    // The clear has to cover 1280, 960 or 640 bytes per line for 32, 24 or 16 bits. A clear that
    // assumed another depth would leave canaries or overrun the line.
    const int line_bytes = TEST_WIDTH * c.bytes_per_pixel;
    EXPECT_EQ(first_unblack_line(r.chain[0], TEST_HEIGHT, line_bytes), -1);
    EXPECT_EQ(first_unblack_line(r.chain[1], TEST_HEIGHT, line_bytes), -1);
    EXPECT_EQ(r.front, 0) << "two flips bring the first front buffer back";
}

INSTANTIATE_TEST_SUITE_P(Depths, FullscreenMode,
                         ::testing::Values(ModeCase{{}, 32, 4}, ModeCase{{32}, 24, 3},
                                           ModeCase{{32, 24}, 16, 2}),
                         [](const ::testing::TestParamInfo<ModeCase>& param_info) {
    return "bits" + std::to_string(param_info.param.bits);
});

TEST(DisplayOpen, FailsAfterExactlyThreeModeAttempts)
{
    RecordingScript script;
    script.refused_depths = {32, 24, 16};
    recorder_install(script);

    EXPECT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, 1), 0);
    // The log must end with the third attempt, so no cooperative level or surface is requested
    // without a mode.
    EXPECT_EQ(recorder().log, fullscreen_head(3));
    EXPECT_EQ(display_state.active, 0);
}

TEST(DisplayOpen, FullscreenWindowIsAPopupAtTheOriginAndHidesTheCursor)
{
    recorder_install(RecordingScript{});
    ASSERT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, 1), 1);

    RECT client{};
    ASSERT_TRUE(GetClientRect(display_state.window, &client));
    EXPECT_EQ(client.right, TEST_WIDTH);
    EXPECT_EQ(client.bottom, TEST_HEIGHT);
    POINT origin{0, 0};
    ASSERT_TRUE(ClientToScreen(display_state.window, &origin));
    EXPECT_EQ(origin.x, 0);  // no frame: the client area is the whole window
    EXPECT_EQ(origin.y, 0);
    // ShowCursor returns the new display count. It starts at 0, one hide makes it -1, and this
    // call brings it back to 0; the next call restores the hidden state.
    EXPECT_EQ(ShowCursor(TRUE), 0) << "the open hid the cursor once";
    ShowCursor(FALSE);
    EXPECT_EQ(display_state.instance, GetModuleHandleA(nullptr));
    EXPECT_NE(display_state.ddraw_library, nullptr);
}

TEST(DisplayOpen, ActiveIsOneWhateverActivationArrivedMeanwhile)
{
    RecordingScript script;
    // The scripted deactivation arrives while the open is still running, so the final 1 holds only
    // if the open stores it after that point.
    script.deactivate_during_level = true;
    recorder_install(script);

    ASSERT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, 1), 1);
    EXPECT_EQ(display_state.active, 1);
}

// A 16-bit surface whose masks say 5-5-5 gets the 5-5-5 converter, not the 5-6-5 one that
// its bit count alone would choose.
TEST(DisplayOpen, SixteenBitSurfaceWithFiveFiveFiveMasksGetsTheFifteenBitConverter)
{
    RecordingScript script;
    // Makes the primary report script.format instead of the format of a display mode, since a
    // windowed open sets no mode.
    script.use_mode_format = false;
    script.format = DDPIXELFORMAT{32, DDPF_RGB, 0, 16, 0x7C00u, 0x03E0u, 0x001Fu, 0};
    recorder_install(script);

    ASSERT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, 0), 1);
    EXPECT_EQ(display_state.converter, converter_select(15, 0, 0, 0));
    // Together with the line above this proves that the masks decided: the two converters differ,
    // and the one for 15 bits was taken although the surface reports 16.
    EXPECT_NE(display_state.converter, converter_select(16, 0, 0, 0));
}

TEST(DisplayOpen, WindowedOpenMakesOffscreenSurfaceAndClipper)
{
    RecordingScript script;
    script.use_mode_format = false;
    script.format = DDPIXELFORMAT{32, DDPF_RGB, 0, 16, 0xF800u, 0x07E0u, 0x001Fu, 0};
    recorder_install(script);

    ASSERT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, 0), 1);

    // There is no SetDisplayMode, flip chain or clear here. The primary is created without a size
    // and the offscreen surface with 320 by 240. The clipper gets its window before it is attached
    // to the primary, and the format is read last.
    const Log expected{
        "DirectDrawCreate(null,out,null)",
        "ddraw.SetCooperativeLevel(window,0x8)",
        "ddraw.CreateSurface(size=108,flags=0x1,caps=0x200,backbuffers=0,width=0,height=0,"
        "rest=0,null)",
        "ddraw.CreateSurface(size=108,flags=0x7,caps=0x40,backbuffers=0,width=320,height=240,"
        "rest=0,null)",
        "ddraw.CreateClipper(0x0,null)",
        "clipper.SetHWnd(0x0,window)",
        "primary.SetClipper(clipper)",
        "primary.GetPixelFormat(size=32)",
    };
    EXPECT_EQ(recorder().log, expected);
    EXPECT_EQ(display_state.converter, converter_select(16, 0, 0, 0));
    EXPECT_NE(display_state.clipper, nullptr);
    EXPECT_EQ(display_state.active, 1);

    RECT client{};
    ASSERT_TRUE(GetClientRect(display_state.window, &client));
    EXPECT_EQ(client.right - client.left, TEST_WIDTH) << "the frame lies outside the client area";
    EXPECT_EQ(client.bottom - client.top, TEST_HEIGHT);
    // Nothing hid the cursor, so the count rises from 0 to 1, where a fullscreen open gives 0.
    EXPECT_EQ(ShowCursor(TRUE), 1) << "a windowed open leaves the cursor alone";
    ShowCursor(FALSE);
    // The offscreen surface is not cleared.
    EXPECT_EQ(recorder().offscreen.bytes[0], CANARY);
}

// The primary's pixel format: it must be RGB, with a bit count that has a converter.
struct FormatCase {
    DWORD flags;
    DWORD bits;
    // Serves both as the expected return value and as the expected active flag, so it must be 0 or
    // 1.
    int expected;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << "flags " << c.flags << " bits " << c.bits;
}

class PrimaryFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PrimaryFormat, DecidesTheWindowedOpen)
{
    const FormatCase& c = GetParam();
    RecordingScript script;
    script.use_mode_format = false;
    script.format = DDPIXELFORMAT{32, c.flags, 0, c.bits, 0xFF0000u, 0xFF00u, 0xFFu, 0};
    recorder_install(script);

    EXPECT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, 0), c.expected);
    // Accepted or refused, the format query is the last call, so a refusal comes only after all
    // the surfaces exist.
    EXPECT_EQ(recorder().log.back(), "primary.GetPixelFormat(size=32)");
    EXPECT_EQ(display_state.active, c.expected);
    EXPECT_EQ(display_state.converter == nullptr, c.expected == 0);
}

// 32 bits appear with and without DDPF_RGB, which shows that the flag is required even when the
// bit count has a converter. The counts 8, 0 and 64 with the flag show the opposite case.
INSTANTIATE_TEST_SUITE_P(Formats, PrimaryFormat,
                         ::testing::Values(FormatCase{DDPF_RGB, 32, 1}, FormatCase{DDPF_RGB, 15, 1},
                                           FormatCase{0, 32, 0}, FormatCase{0x20, 8, 0},
                                           FormatCase{DDPF_RGB, 8, 0}, FormatCase{DDPF_RGB, 0, 0},
                                           FormatCase{DDPF_RGB, 64, 0}),
                         [](const ::testing::TestParamInfo<FormatCase>& param_info) {
    // Both numbers are needed for unique test names, because 32 and 8 bits each occur twice with
    // different flags.
    return "flags" + std::to_string(param_info.param.flags) + "_bits" +
           std::to_string(param_info.param.bits);
});

// Every step whose failure ends the open: the log stops right after it, and the
// arguments were stored before anything could fail.
struct FailureCase {
    const char* name;
    int fullscreen;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*script)(RecordingScript*);
    std::size_t log_size;
    const char* last;  // the last call made, or "" for none
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailingStep : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailingStep, EndsTheOpenAtOnce)
{
    const FailureCase& c = GetParam();
    RecordingScript script;
    c.script(&script);
    recorder_install(script);
    // A missing library is not part of the script, so the case is recognised by its name. The null
    // module is registered after the install and before the open, so it is what the open finds.
    if (std::string(c.name) == "no_library") {
        platform_register_module("ddraw.dll", nullptr);
    }

    EXPECT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, c.fullscreen), 0);
    const Log& log = recorder().log;
    // A fatal check, and the test for 0 below it matters as well, since back() on an empty log is
    // undefined.
    ASSERT_EQ(log.size(), c.log_size);
    if (c.log_size > 0) {
        EXPECT_EQ(log.back(), c.last);
    }
    EXPECT_EQ(display_state.width, TEST_WIDTH);
    EXPECT_EQ(display_state.height, TEST_HEIGHT);
    EXPECT_EQ(display_state.fullscreen, c.fullscreen);
    EXPECT_EQ(display_state.active, 0);
}

// The sizes count the calls up to and including the failing one. In fullscreen, create is 1, the
// accepted first mode is 2, the level is 3, the primary is 4 and the attached surface is 5. A
// windowed open sets no mode, so its level is call 2 and its offscreen surface, after the primary,
// is call 4. Without the library or its entry point nothing is logged.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStep,
    ::testing::Values(
        FailureCase{"no_library", 1, [](RecordingScript*) {}, 0, ""},
        FailureCase{"no_entry", 1, [](RecordingScript* s) { s->has_entry = false; }, 0, ""},
        FailureCase{"create", 1, [](RecordingScript* s) { s->create_result = DDERR_GENERIC; }, 1,
                    "DirectDrawCreate(null,out,null)"},
        FailureCase{"level", 1, [](RecordingScript* s) { s->level_result = DDERR_GENERIC; }, 3,
                    "ddraw.SetCooperativeLevel(window,0x11)"},
        FailureCase{"primary", 1, [](RecordingScript* s) { s->primary_result = DDERR_OUTOFMEMORY; },
                    4,
                    "ddraw.CreateSurface(size=108,flags=0x21,caps=0x4218,backbuffers=1,width=0,"
                    "height=0,rest=0,null)"},
        FailureCase{"attached", 1, [](RecordingScript* s) { s->attached_result = DDERR_NOTFOUND; },
                    5, "primary.GetAttachedSurface(0x4)"},
        FailureCase{"windowed_level", 0,
                    [](RecordingScript* s) { s->level_result = DDERR_GENERIC; }, 2,
                    "ddraw.SetCooperativeLevel(window,0x8)"},
        FailureCase{"offscreen", 0,
                    [](RecordingScript* s) { s->offscreen_result = DDERR_OUTOFMEMORY; }, 4,
                    "ddraw.CreateSurface(size=108,flags=0x7,caps=0x40,backbuffers=0,width=320,"
                    "height=240,rest=0,null)"}),
    [](const ::testing::TestParamInfo<FailureCase>& param_info) {
    return std::string(param_info.param.name);
    });

// A lock that gives no memory writes no line and unlocks nothing; the flips still follow.
TEST(DisplayOpen, ClearSkipsTheLinesOfAFailedLock)
{
    RecordingScript script;
    script.lock_result = DDERR_SURFACELOST;
    recorder_install(script);

    ASSERT_EQ(display_open(TITLE, TEST_WIDTH, TEST_HEIGHT, 1), 1);
    const Log expected{"primary.Restore()",
                       "back.Lock(null,size=108,0x1,null)",
                       "primary.Flip(null,0x1)",
                       "primary.Restore()",
                       "back.Lock(null,size=108,0x1,null)",
                       "primary.Flip(null,0x1)",
                       "primary.GetPixelFormat(size=32)"};
    // The first five entries are the create, one mode, the level, the surface and the attached
    // surface, so the log from index 5 starts at the first clear pass. Neither Lock is followed by
    // an Unlock.
    EXPECT_EQ(recorder().since(5), expected);
    // The first byte of each buffer still holds its canary, so nothing was written through the
    // failed locks, yet the open succeeded.
    EXPECT_EQ(recorder().chain[0].bytes[0], CANARY);
    EXPECT_EQ(recorder().chain[1].bytes[0], CANARY);
}

}  // namespace
