// Windows, classes, rectangles, the cursor count, modules and the clock of the layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/modules.h"
#include "platform_support.h"

namespace {

// Checks the platform layer's Win32-style calls against known results: frame arithmetic, the life
// of windows and their classes, the cursor count, module lookup, the tick clock, message boxes and
// the environment after the video start. The frame sizes tested first return in the window tests,
// where a window sized by AdjustWindowRect must give back the requested client area. The cursor
// count, module table and environment belong to the whole process, so the order of calls within
// those tests matters. The environment cases therefore run in child processes.
TEST(Rectangles, AdjustWindowRectGrowsByTheStylesFrame)
{
    const struct {
        DWORD style;
        BOOL menu;
        // The window rectangle that surrounds a 320 x 240 client area at the origin.
        // WS_OVERLAPPEDWINDOW adds 8 on the left, right and bottom and 31 on top; a menu raises
        // only the top, from -31 to -51.
        RECT expected;
    } cases[] = {
        {WS_POPUP, FALSE, {0, 0, 320, 240}},
        {WS_OVERLAPPEDWINDOW, FALSE, {-8, -31, 328, 248}},
        {WS_OVERLAPPEDWINDOW, TRUE, {-8, -51, 328, 248}},
        {WS_CAPTION, FALSE, {-1, -24, 321, 241}},
        {WS_BORDER, FALSE, {-1, -1, 321, 241}},
    };
    for (const auto& c : cases) {
        RECT rect{0, 0, 320, 240};
        ASSERT_TRUE(AdjustWindowRect(&rect, c.style, c.menu));
        EXPECT_EQ(rect.left, c.expected.left) << std::hex << c.style;
        EXPECT_EQ(rect.top, c.expected.top) << std::hex << c.style;
        EXPECT_EQ(rect.right, c.expected.right) << std::hex << c.style;
        EXPECT_EQ(rect.bottom, c.expected.bottom) << std::hex << c.style;
    }
}

TEST(Rectangles, SetAndOffset)
{
    RECT rect;
    SetRect(&rect, 1, 2, 30, 40);
    // The offset moves both corners alike, so the size stays 29 x 38: 1 - 5 = -4 and 30 - 5 = 25
    // across, 2 + 7 = 9 and 40 + 7 = 47 down.
    OffsetRect(&rect, -5, 7);
    EXPECT_EQ(rect.left, -4);
    EXPECT_EQ(rect.top, 9);
    EXPECT_EQ(rect.right, 25);
    EXPECT_EQ(rect.bottom, 47);
}

TEST(Windows, AnAdjustedRectangleGivesExactlyTheClientArea)
{
    RECT rect{0, 0, 320, 240};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    // The window takes a width and height, not corners: 328 - (-8) = 336 by 248 - (-31) = 279. The
    // same style must go to both calls, or the frame taken off would differ from the frame added.
    HWND window = make_window("framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              rect.right - rect.left, rect.bottom - rect.top);
    ASSERT_NE(window, nullptr);
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    // Client coordinates start at zero wherever the window stands, so right and bottom are the
    // client's width and height.
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);
    POINT origin{0, 0};
    ASSERT_TRUE(ClientToScreen(window, &origin));
    EXPECT_EQ(origin.x, 8) << "the outer corner is at (0, 0)";
    EXPECT_EQ(origin.y, 31);
}

TEST(Windows, PopupClientAreaIsTheWholeWindow)
{
    HWND window = make_window("popup", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240);
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);
    POINT point{5, 6};
    ASSERT_TRUE(ClientToScreen(window, &point));
    EXPECT_EQ(point.x, 5);
    EXPECT_EQ(point.y, 6);
    EXPECT_TRUE(SetForegroundWindow(window));
}

TEST(Windows, ClassesBelongToTheProgramsInstanceAndOutliveNoWindow)
{
    // The instance field stays null here, yet the class is later found under
    // GetModuleHandleA(nullptr): a class registered without an instance belongs to the program's
    // own.
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = recording_wndproc;
    window_class.lpszClassName = "registry";
    ASSERT_NE(RegisterClassA(&window_class), 0);
    EXPECT_EQ(RegisterClassA(&window_class), 0) << "already registered";
    HWND window = CreateWindowExA(0, "registry", "registry", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(UnregisterClassA("registry", GetModuleHandleA(nullptr))) << "a window lives";
    // The class can go only after its last window, so the same UnregisterClassA call fails before
    // this line and succeeds after it.
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassA("registry", GetModuleHandleA(nullptr)));
    // The name is already gone, so a second removal fails and no window can be created from it.
    EXPECT_FALSE(UnregisterClassA("registry", nullptr));
    EXPECT_EQ(CreateWindowExA(0, "registry", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
}

TEST(Windows, DeadWindowsAnswerNothing)
{
    RECT rect;
    POINT point{0, 0};
    EXPECT_FALSE(GetClientRect(nullptr, &rect));
    EXPECT_FALSE(ClientToScreen(nullptr, &point));
    EXPECT_FALSE(DestroyWindow(nullptr));
    EXPECT_FALSE(SetForegroundWindow(nullptr));
}

TEST(Cursor, CountFallsAndRisesByOne)
{
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
    // ShowCursor returns the count after the change. The first result of -1 needs a count of 0 on
    // entry, and the sequence ends at 1, which shows that the count is not capped at zero.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(ShowCursor(TRUE), 1);
}

// Knows the single symbol "Entry" and answers with its own address, which serves only as a
// non-null pointer; the test never calls through it.
FARPROC stand_in_lookup(LPCSTR symbol)
{
    return std::string(symbol) == "Entry" ? reinterpret_cast<FARPROC>(&stand_in_lookup) : nullptr;
}

TEST(Modules, BuiltInDisplayAndRegisteredStandIns)
{
    HMODULE ddraw = LoadLibraryA("DDRAW.DLL");
    ASSERT_NE(ddraw, nullptr) << "names compare without regard to case";
    EXPECT_NE(GetProcAddress(ddraw, "DirectDrawCreate"), nullptr);
    EXPECT_EQ(GetProcAddress(ddraw, "DirectDrawCreateEx"), nullptr);
    EXPECT_EQ(LoadLibraryA("missing.dll"), nullptr);
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(GetModuleHandleA(nullptr), ddraw);

    // Registering a lookup under a built-in name replaces the built-in symbols, while the handle
    // obtained earlier stays valid and resolves through the new lookup. DirectDrawCreate therefore
    // disappears and Entry appears.
    ASSERT_EQ(platform_register_module("ddraw.dll", stand_in_lookup), 1);
    EXPECT_EQ(LoadLibraryA("ddraw.dll"), ddraw) << "the same entry, following the change";
    EXPECT_EQ(GetProcAddress(ddraw, "DirectDrawCreate"), nullptr);
    EXPECT_NE(GetProcAddress(ddraw, "Entry"), nullptr);
    // A null lookup withdraws the name, so loading it now fails just as for an unknown module.
    ASSERT_EQ(platform_register_module("ddraw.dll", nullptr), 1);
    EXPECT_EQ(LoadLibraryA("ddraw.dll"), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "Entry"), nullptr);
}

TEST(Clock, CountsMillisecondsSinceTheSystemStarted)
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // The 64-bit product is cut to 32 bits on purpose, as the tick count wraps after 2^32
    // milliseconds, about 49.7 days.
    const auto expected =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                   static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
    // Must be read after the boot clock. The unsigned difference survives a wrap, for example 4 -
    // 4294967290 = 10, but a tick taken earlier than expected would give a value near 2^32.
    const DWORD ticks = GetTickCount();
    EXPECT_LE(ticks - expected, 1000u) << "wrap-around difference of at most a second";
}

// The program's error report writes the line itself; a box that wrote it too would
// double it on stderr.
TEST(MessageBox, ReturnsAtOnceWithoutWritingWhenNoBoxIsWanted)
{
    // Both display variables must be absent for the call to return without a box; the removal
    // lasts for the rest of the process.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "could not initialize directdraw", nullptr, MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The video system starts without the keyboard's compose table and the session bus's
// autolaunch, but the environment that the program and its children see afterwards is
// the user's.
TEST(Windows, TheVideoStartLeavesTheEnvironmentAsTheUserSetIt)
{
    // This style starts the test binary anew for each child, so the video start happens there
    // afresh instead of being inherited from windows made by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        // Null means the variable is unset, which is a different case from set but empty.
        const char* user_value;
    } cases[] = {
        {"XCOMPOSEFILE", nullptr},
        {"XCOMPOSEFILE", ""},
        {"XCOMPOSEFILE", "/home/user/.XCompose"},
        {"DBUS_SESSION_BUS_ADDRESS", nullptr},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" +
                     (c.user_value != nullptr ? c.user_value : "unset"));
        // The block runs in the child, so its changes never reach this process. Exit code 0 needs
        // both a window and an unchanged variable; a failed window start alone fails the case.
        EXPECT_EXIT(
            {
                if (c.user_value != nullptr) {
                    // The last argument overwrites a value inherited from the shell that runs the
                    // tests.
                    setenv(c.name, c.user_value, 1);
                } else {
                    unsetenv(c.name);
                }
                const bool made = make_window("env", WS_POPUP, 0, 0, 64, 48) != nullptr;
                const char* now = std::getenv(c.name);
                const bool kept = c.user_value == nullptr
                                      ? now == nullptr
                                      : now != nullptr && std::strcmp(now, c.user_value) == 0;
                std::exit(made && kept ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
