// Pacing the presents on Windows. With composition on, the compositor is waited for
// (DwmFlush); either way our own deadline grid at the refresh rate that the display
// reports (60 Hz where it reports none) keeps to one present a refresh, slept for with a
// timer of a millisecond's resolution, so that a wait that returns at once (a driver's,
// or Wine's) cannot make the loop spin.
#include "platform/win32/screen.h"

// The timer services build on <windows.h>, which screen.h brings.
#include <mmsystem.h>

namespace {

constexpr std::uint64_t NS_PER_S = 1000000000u;
constexpr std::uint64_t NS_PER_MS = 1000000u;

std::uint64_t counter_frequency()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<std::uint64_t>(frequency.QuadPart);
}

class PerformanceClock final : public PaceClock {
public:
    std::uint64_t now_ns() override
    {
        // The counter's frequency is fixed at boot, so it is asked for once.
        static const std::uint64_t f = counter_frequency();
        LARGE_INTEGER count;
        QueryPerformanceCounter(&count);
        const auto c = static_cast<std::uint64_t>(count.QuadPart);
        return c / f * NS_PER_S + c % f * NS_PER_S / f;
    }

    // Sleep rounds to the timer's millisecond ticks, so the last part may end up to one
    // tick late; a late present goes at once.
    void sleep_until(std::uint64_t deadline_ns) override
    {
        for (std::uint64_t now = now_ns(); now < deadline_ns; now = now_ns()) {
            const std::uint64_t ms = (deadline_ns - now + NS_PER_MS - 1) / NS_PER_MS;
            Sleep(static_cast<DWORD>(ms));
        }
    }
};

PerformanceClock performance_clock;

// dmDisplayFrequency of 0 or 1 means the hardware's default rate, which is not told.
int refresh_hz()
{
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return 0;
    return mode.dmDisplayFrequency > 1 ? static_cast<int>(mode.dmDisplayFrequency) : 0;
}

}  // namespace

void ScreenShow::start()
{
    if (started_) return;
    started_ = true;
    timeBeginPeriod(1);
    pacer_init(&pacer_, refresh_hz());
    // dwmapi.dll exists from Vista on; composition is always on from Windows 8.
    const HMODULE dwm = LoadLibraryA("dwmapi.dll");
    if (dwm == nullptr) return;
    using EnabledFn = HRESULT(WINAPI*)(BOOL*);
    const auto enabled =
        reinterpret_cast<EnabledFn>(GetProcAddress(dwm, "DwmIsCompositionEnabled"));
    dwm_flush_ = reinterpret_cast<HRESULT(WINAPI*)()>(GetProcAddress(dwm, "DwmFlush"));
    BOOL on = FALSE;
    composition_ = enabled != nullptr && dwm_flush_ != nullptr && enabled(&on) >= 0 && on;
}

void ScreenShow::stop()
{
    if (!started_) return;
    started_ = false;
    forget_staging();
    timeEndPeriod(1);
}

void ScreenShow::wait() { pacer_wait(&pacer_, performance_clock); }

void ScreenShow::presented()
{
    if (composition_) dwm_flush_();
}
