// The surfaces of our DirectDraw over the system's. The exclusive chain is the system's,
// each flip paced; the scaled chain is two buffers in our memory, each flip showing the
// new front scaled into the window over the screen; a window's primary is the desktop's,
// and its Blt from our offscreen surface scales by a whole factor into the client area.
#include <cstring>
#include <new>

#include "platform/win32/ddraw_object.h"

bool MemoryImage::make(int w, int h, ScreenLayout l)
{
    const std::uint32_t pixel_bytes = screen_layout_info(l).bytes_per_pixel;
    if (w <= 0 || h <= 0 || pixel_bytes == 0) return false;
    // Lines start on 4-byte boundaries, as the system's surfaces do.
    const std::size_t line = (static_cast<std::size_t>(w) * pixel_bytes + 3u) & ~std::size_t{3};
    try {
        bytes.assign(line * static_cast<std::size_t>(h), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width = w;
    height = h;
    layout = l;
    pitch = static_cast<LONG>(line);
    return true;
}

HRESULT MemorySurface::Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD, HANDLE)
{
    if (rect != nullptr || desc == nullptr || desc->dwSize != sizeof(DDSURFACEDESC)) {
        return DDERR_INVALIDPARAMS;
    }
    desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_LPSURFACE | DDSD_PIXELFORMAT;
    desc->dwWidth = static_cast<DWORD>(image_->width);
    desc->dwHeight = static_cast<DWORD>(image_->height);
    desc->lPitch = image_->pitch;
    desc->lpSurface = image_->bytes.data();
    desc->ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    return GetPixelFormat(&desc->ddpfPixelFormat);
}

HRESULT MemorySurface::GetPixelFormat(LPDDPIXELFORMAT format)
{
    const LayoutInfo info = screen_layout_info(image_->layout);
    std::memset(format, 0, sizeof *format);
    format->dwSize = sizeof *format;
    format->dwFlags = DDPF_RGB;
    // DirectDraw counts 5-5-5 pixels as 16 bits, told apart by their masks.
    format->dwRGBBitCount = info.bit_count == 15 ? 16 : info.bit_count;
    format->dwRBitMask = info.red_mask;
    format->dwGBitMask = info.green_mask;
    format->dwBBitMask = info.blue_mask;
    return DD_OK;
}

namespace {

// One paced present of an image in our memory into the owner's window.
HRESULT show_paced(DirectDrawOverSystem* owner, const MemoryImage& image, ScreenFit fit)
{
    ScreenShow& show = owner->show();
    show.wait();
    const HRESULT result = show.present(owner->window(), image.bytes.data(), image.pitch,
                                        image.width, image.height, image.layout, fit);
    show.presented();
    return result;
}

// The system's own surface, kept and passed on to.
class OverSystem : public SurfaceBase {
public:
    OverSystem(DirectDrawOverSystem* owner, IDirectDrawSurface* system)
        : owner_(owner), system_(system)
    {
    }
    ~OverSystem() override
    {
        if (system_ != nullptr) system_->Release();
    }
    // The system's surface stays with the caller, for a wrapper that could not be made.
    void disown() { system_ = nullptr; }
    STDMETHOD(IsLost)() override { return system_->IsLost(); }
    STDMETHOD(Restore)() override
    {
        owner_->show().forget_staging();
        return system_->Restore();
    }
    STDMETHOD(SetClipper)(LPDIRECTDRAWCLIPPER clipper) override
    {
        return system_->SetClipper(clipper);
    }

protected:
    DirectDrawOverSystem* owner_;
    IDirectDrawSurface* system_;
};

// The system's flip chain in a mode of the frame's size.
class ExclusiveChain final : public OverSystem {
public:
    using OverSystem::OverSystem;
    STDMETHOD(GetAttachedSurface)(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* surface) override
    {
        return system_->GetAttachedSurface(caps, surface);
    }
    STDMETHOD(GetPixelFormat)(LPDDPIXELFORMAT format) override
    {
        return system_->GetPixelFormat(format);
    }
    STDMETHOD(Lock)(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event) override
    {
        return system_->Lock(rect, desc, flags, event);
    }
    STDMETHOD(Unlock)(LPVOID memory) override { return system_->Unlock(memory); }
    STDMETHOD(Flip)(LPDIRECTDRAWSURFACE target, DWORD flags) override
    {
        owner_->show().wait();
        const HRESULT result = system_->Flip(target, flags);
        owner_->show().presented();
        return result;
    }
};

// Two buffers of the frame's size in our memory; the desktop's primary behind them.
class ScaledChain final : public OverSystem {
public:
    ScaledChain(DirectDrawOverSystem* owner, IDirectDrawSurface* system)
        : OverSystem(owner, system), back_(&buffers_[1])
    {
    }
    ~ScaledChain() override = default;
    bool make(int w, int h, ScreenLayout layout)
    {
        return buffers_[0].make(w, h, layout) && buffers_[1].make(w, h, layout);
    }
    STDMETHOD(GetAttachedSurface)(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* surface) override
    {
        if ((caps->dwCaps & DDSCAPS_BACKBUFFER) == 0) return DDERR_NOTFOUND;
        back_.AddRef();  // display/ gives it no release; the chain keeps it
        *surface = &back_;
        return DD_OK;
    }
    STDMETHOD(GetPixelFormat)(LPDDPIXELFORMAT format) override
    {
        return back_.GetPixelFormat(format);
    }
    STDMETHOD(Flip)(LPDIRECTDRAWSURFACE, DWORD) override
    {
        back_.show(&buffers_[front_]);
        front_ = 1 - front_;
        return show_paced(owner_, buffers_[front_], screen_fullscreen_fit());
    }

private:
    MemoryImage buffers_[2];
    int front_ = 0;
    MemorySurface back_;
};

// The desktop's primary of a window; Blt scales our offscreen surface into the area.
class WindowPrimary final : public OverSystem {
public:
    using OverSystem::OverSystem;
    STDMETHOD(GetPixelFormat)(LPDDPIXELFORMAT format) override
    {
        return system_->GetPixelFormat(format);
    }
    STDMETHOD(Blt)
    (LPRECT destination, LPDIRECTDRAWSURFACE source, LPRECT, DWORD, LPDDBLTFX) override
    {
        auto* memory = dynamic_cast<MemorySurface*>(source);
        if (destination == nullptr || memory == nullptr) return DDERR_INVALIDPARAMS;
        return show_paced(owner_, *memory->image(), ScreenFit::whole_multiple);
    }
};

}  // namespace

IDirectDrawSurface* ddraw_exclusive_chain(DirectDrawOverSystem* owner, IDirectDrawSurface* system)
{
    return new (std::nothrow) ExclusiveChain(owner, system);
}

IDirectDrawSurface* ddraw_scaled_chain(DirectDrawOverSystem* owner, IDirectDrawSurface* system,
                                       int width, int height, ScreenLayout layout)
{
    auto* chain = new (std::nothrow) ScaledChain(owner, system);
    if (chain != nullptr && !chain->make(width, height, layout)) {
        chain->disown();
        chain->Release();
        return nullptr;
    }
    return chain;
}

IDirectDrawSurface* ddraw_window_primary(DirectDrawOverSystem* owner, IDirectDrawSurface* system)
{
    return new (std::nothrow) WindowPrimary(owner, system);
}
