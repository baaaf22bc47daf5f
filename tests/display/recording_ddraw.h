// A recording stand-in for "ddraw.dll": every call display/ makes on the DirectDraw
// object, surfaces and clipper is logged with its arguments, results follow a script,
// and surfaces have a pitch wider than their lines, filled with canary bytes, so that
// clears and presents can be checked byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ddraw.h"

constexpr std::uint8_t CANARY = 0xAA;
constexpr int CANARY_BYTES = 16;  // extra bytes at the end of every surface line

struct RecordingScript {
    bool has_entry = true;                 // GetProcAddress finds "DirectDrawCreate"
    HRESULT create_result = DD_OK;         // DirectDrawCreate
    std::vector<DWORD> refused_depths;     // SetDisplayMode fails for these
    HRESULT level_result = DD_OK;          // SetCooperativeLevel
    bool deactivate_during_level = false;  // sends WM_ACTIVATEAPP 0 from SetCooperativeLevel
    HRESULT primary_result = DD_OK;        // CreateSurface of the primary
    HRESULT attached_result = DD_OK;       // GetAttachedSurface
    HRESULT offscreen_result = DD_OK;      // CreateSurface of the offscreen surface
    HRESULT lock_result = DD_OK;           // Lock (a failed lock gives no memory)
    bool lost = false;                     // IsLost says lost until Restore
    // Reported by GetPixelFormat. In fullscreen with use_mode_format the mode's depth
    // decides it; otherwise (windowed: the desktop's) this one is reported.
    bool use_mode_format = true;
    DDPIXELFORMAT format = {32, DDPF_RGB, 0, 32, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0};
};

// One surface's memory: height lines of pitch bytes, each line bytes_per_pixel x width
// of pixels followed by canaries.
struct RecordedBuffer {
    std::vector<std::uint8_t> bytes;
    std::int32_t pitch = 0;
    std::uint8_t* line(int y) { return bytes.data() + static_cast<std::size_t>(y) * pitch; }
};

struct Recorder {
    RecordingScript script;
    std::vector<std::string> log;
    DWORD mode_bits = 0;       // the depth SetDisplayMode last accepted
    RecordedBuffer chain[2];   // fullscreen: the chain's buffers
    int front = 0;             // index of the chain's front buffer
    RecordedBuffer offscreen;  // windowed: the offscreen surface
    int width = 0;
    int height = 0;
    bool lost = false;

    // The log from entry first on.
    std::vector<std::string> since(std::size_t first) const;
};

Recorder& recorder();

// Puts the stand-in under "ddraw.dll" with a fresh recorder and this script.
void recorder_install(const RecordingScript& script);

// Bytes per pixel of a depth: 4, 3 or 2.
int recorded_bytes_per_pixel(DWORD bits);
