// Inside our DirectDraw over the system's: what the object (ddraw_object.h) and its
// surfaces (ddraw_surface.cpp) share: images in our own memory, surfaces over them, and
// the primary of each kind.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/present/screen_layout.h"
#include "platform/win32/ddraw_base.h"

// Pixels in our own memory, in one layout, lines pitch bytes apart.
struct MemoryImage {
    int width = 0, height = 0;
    ScreenLayout layout = ScreenLayout::none;
    LONG pitch = 0;
    std::vector<std::uint8_t> bytes;
    bool make(int w, int h, ScreenLayout l);  // black; false without memory
};

// A surface over a MemoryImage: the scaled chain's back buffer, or a window's offscreen
// surface. Lock gives the image's memory.
class MemorySurface final : public SurfaceBase {
public:
    explicit MemorySurface(MemoryImage* image) : image_(image) {}
    MemoryImage* image() { return image_; }
    void show(MemoryImage* image) { image_ = image; }
    STDMETHOD(Lock)(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event) override;
    STDMETHOD(Unlock)(LPVOID) override { return DD_OK; }
    STDMETHOD(GetPixelFormat)(LPDDPIXELFORMAT format) override;

private:
    MemoryImage* image_;
};

class DirectDrawOverSystem;  // ddraw_object.h

// The primary of each kind; made by DirectDrawOverSystem::CreateSurface.
IDirectDrawSurface* ddraw_exclusive_chain(DirectDrawOverSystem* owner, IDirectDrawSurface* system);
IDirectDrawSurface* ddraw_scaled_chain(DirectDrawOverSystem* owner, IDirectDrawSurface* system,
                                       int width, int height, ScreenLayout layout);
IDirectDrawSurface* ddraw_window_primary(DirectDrawOverSystem* owner, IDirectDrawSurface* system);
