// Why the display could not be had, on Windows. DirectDraw is the system's own and says
// nothing about its refusals beyond a result code, so the reason is found out afterwards,
// the way a user would look: can ddraw.dll be loaded and started at all, and which
// display modes does the screen offer.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/win32/ddraw.h"

namespace {

std::string reason;

std::string system_message(DWORD error)
{
    char text[256] = "";
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, text, sizeof text, nullptr);
    std::string message(text, n);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == '.' || message.back() == ' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : message;
}

// The sizes of the screen's display modes, each once, in the order the system lists them.
std::string mode_sizes()
{
    std::vector<std::string> sizes;
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &mode); ++i) {
        const std::string size =
            std::to_string(mode.dmPelsWidth) + "x" + std::to_string(mode.dmPelsHeight);
        bool seen = false;
        for (const std::string& s : sizes) seen = seen || s == size;
        if (!seen) sizes.push_back(size);
    }
    std::string list;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == sizes.size() ? " and " : ", ") + sizes[i];
    }
    return list.empty() ? "none listed" : list;
}

std::string diagnose()
{
    const HMODULE library = LoadLibraryA("ddraw.dll");
    if (library == nullptr) {
        return "ddraw.dll could not be loaded: " + system_message(GetLastError());
    }
    const auto create =
        reinterpret_cast<DirectDrawCreateFn>(GetProcAddress(library, "DirectDrawCreate"));
    if (create == nullptr) return "ddraw.dll has no DirectDrawCreate";
    IDirectDraw* ddraw = nullptr;
    const HRESULT result = create(nullptr, &ddraw, nullptr);
    if (result < 0 || ddraw == nullptr) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
        return std::string("DirectDraw could not be started (") + code + ")";
    }
    ddraw->Release();
    DEVMODEA desktop{};
    desktop.dmSize = sizeof desktop;
    if (EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &desktop) &&
        desktop.dmBitsPerPel != 32 && desktop.dmBitsPerPel != 24 && desktop.dmBitsPerPel != 16 &&
        desktop.dmBitsPerPel != 15) {
        return "the desktop's " + std::to_string(desktop.dmBitsPerPel) +
               "-bit pixels are none the demo draws in (32, 24, 16 or 15 bits)";
    }
    return "DirectDraw refused the display; the screen offers display modes of " + mode_sizes() +
           " only; try --window, which keeps the desktop's mode";
}

}  // namespace

const char* platform_display_failure()
{
    reason = diagnose();
    return reason.c_str();
}
