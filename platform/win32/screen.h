// The presenter of our DirectDraw on Windows: when a present may go (paced to the
// display's refresh, never more than once a refresh, without a busy wait), and how a
// frame in our memory reaches the screen sharp: scaled by our own nearest-pixel scaler
// band by band at the size that fits, each band then copied one to one. And the window: covering
// the screen, and waiting while another program has the fullscreen display.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/present/pacing.h"
#include "platform/present/scale.h"
#include "platform/win32/ddraw.h"

// Where a frame goes in the area it is shown in.
enum class ScreenFit { aspect, whole_multiple };

// How the scaled fullscreen (a borderless window over the desktop, where the screen has no
// mode of the frame's size) fits the frame: at the largest whole multiple with --integer
// (platform_fullscreen_whole_multiples), else at the largest size with its aspect.
ScreenFit screen_fullscreen_fit();

class ScreenShow {
public:
    // Timer resolution of a millisecond, the refresh rate of the display, the composition.
    void start();
    void stop();

    // Before a present: waits for the next refresh that no present has taken yet.
    void wait();
    // After a present: with composition on, waits for it to take the frame.
    void presented();

    // The frame (width x height pixels of layout, pitch bytes a line) shown in window's
    // client area, fitted and centred, black around it. A present allocates nothing unless
    // the picture's size changed, and keeps the window's DC for the next one (given back by
    // forget_staging and stop). An empty client area shows nothing.
    HRESULT present(HWND window, const std::uint8_t* pixels, LONG pitch, int width, int height,
                    ScreenLayout layout, ScreenFit fit);
    // The scaled picture is made again at the next present (after a lost display), and the
    // window's DC is given back.
    void forget_staging();

private:
    bool make_picture(int w, int h);
    HDC dc_for(HWND window);
    void release_dc();

    Pacer pacer_;
    bool started_ = false;
    bool composition_ = false;
    HRESULT(WINAPI* dwm_flush_)() = nullptr;
    std::vector<std::uint32_t> picture_;  // a band of the scaled frame, xrgb8888, no gaps
    int picture_w_ = 0, picture_h_ = 0;   // the scaled frame's size
    int band_lines_ = 0;
    HWND dc_window_ = nullptr;  // the window whose DC is held between presents
    HDC dc_ = nullptr;
    ScaleRect filled_area_{0, 0, 0, 0};   // the client area last painted black around
    ScaleRect filled_place_{0, 0, 0, 0};  // the picture's place then
    ScalePlan plan_;
};

// Makes window a borderless one over the whole screen it is on.
void screen_cover(HWND window);

// Follows window's messages. With wait_when_inactive (the window has the fullscreen
// display): when another program becomes the active one, the frame loop waits (in the
// window's procedure, taking messages as they come) until the program is active again,
// the window is closed or the program is asked to quit.
void screen_follow(HWND window, bool wait_when_inactive);
// Ends that for the window; before the display is given back.
void screen_stop_following();
// Whether the window was asked to paint since the last call: what lies around the
// picture must be filled in again.
bool screen_take_paint();
