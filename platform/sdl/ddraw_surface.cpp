// Surfaces of the SDL2 display. The flip chain's two buffers and an offscreen surface's
// memory belong to the layer, allocated once at creation; Lock hands out that memory,
// Flip exchanges the chain's buffers and presents the new front, Blt presents an
// offscreen surface in the window. Nothing here allocates after creation.
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/sdl/ddraw_internal.h"

namespace {

constexpr DWORD CHAIN_CAPS = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;

void fill_format(ScreenLayout layout, DDPIXELFORMAT* format)
{
    const LayoutInfo info = screen_layout_info(layout);
    format->dwFlags = info.bytes_per_pixel != 0 ? DDPF_RGB : 0;
    format->dwFourCC = 0;
    format->dwRGBBitCount = info.bit_count;
    format->dwRBitMask = info.red_mask;
    format->dwGBitMask = info.green_mask;
    format->dwBBitMask = info.blue_mask;
    format->dwRGBAlphaBitMask = 0;
}

SdlSurface* surface_of(IDirectDrawSurface* surface) { return static_cast<SdlSurface*>(surface); }

// Every byte 0: the first, and each the same as the one after it.
bool all_zero(const std::uint8_t* bytes, std::size_t count)
{
    return count == 0 || (bytes[0] == 0 && std::memcmp(bytes, bytes + 1, count - 1) == 0);
}

}  // namespace

HRESULT surface_allocate(SdlSurface* surface, int buffer_count)
{
    const LayoutInfo info = screen_layout_info(surface->layout);
    // Lines start on 4-byte boundaries; 320 pixels give 1280, 960 or 640 bytes.
    surface->pitch = static_cast<LONG>((surface->width * info.bytes_per_pixel + 3u) & ~3u);
    const std::size_t bytes =
        static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->height);
    for (int i = 0; i < buffer_count; ++i) {
        surface->buffers[i] = static_cast<std::uint8_t*>(std::calloc(bytes, 1));
        if (surface->buffers[i] == nullptr) {
            return DDERR_OUTOFMEMORY;
        }
    }
    surface->image = screen_image_create(surface->owner->screen, surface->width, surface->height,
                                         surface->layout);
    return surface->image != nullptr ? DD_OK : DDERR_OUTOFMEMORY;
}

HRESULT SdlDirectDraw::CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface,
                                     IUnknown* outer)
{
    if (desc == nullptr || surface == nullptr || outer != nullptr ||
        desc->dwSize != DDSURFACEDESC_SIZE || (desc->dwFlags & DDSD_CAPS) == 0) {
        return DDERR_INVALIDPARAMS;
    }
    *surface = nullptr;
    if (screen == nullptr) {
        return DDERR_NOCOOPERATIVELEVELSET;
    }
    const DWORD caps = desc->ddsCaps.dwCaps;
    SdlSurface* made = nullptr;
    HRESULT result = DDERR_UNSUPPORTED;
    if ((caps & DDSCAPS_PRIMARYSURFACE) != 0) {
        for (const SdlSurface* other : surfaces) {
            if (other != nullptr &&
                (other->kind == SurfaceKind::chain_front || other->kind == SurfaceKind::desktop)) {
                return DDERR_PRIMARYSURFACEALREADYEXISTS;
            }
        }
        const bool chain =
            (caps & CHAIN_CAPS) == CHAIN_CAPS && (desc->dwFlags & DDSD_BACKBUFFERCOUNT) != 0;
        if (chain && desc->dwBackBufferCount == 1 && exclusive) {
            result = create_chain(&made);
        } else if (!chain && (caps & DDSCAPS_FLIP) == 0 && !exclusive) {
            result = create_desktop(&made);
        }
    } else if ((caps & DDSCAPS_OFFSCREENPLAIN) != 0) {
        result = create_offscreen(*desc, &made);
    }
    *surface = made;
    return result;
}

HRESULT SdlDirectDraw::create_chain(SdlSurface** front_out)
{
    if (mode_layout == ScreenLayout::none) {
        return DDERR_INVALIDMODE;  // the chain is held in the mode's depth
    }
    auto* front = new (std::nothrow) SdlSurface;
    auto* back = new (std::nothrow) SdlSurface;
    if (front == nullptr || back == nullptr || adopt(front) == nullptr) {
        delete front;
        delete back;
        return DDERR_OUTOFMEMORY;
    }
    if (adopt(back) == nullptr) {
        delete back;
        return DDERR_OUTOFMEMORY;  // front stays owned and is freed with the object
    }
    front->kind = SurfaceKind::chain_front;
    back->kind = SurfaceKind::chain_back;
    back->refs = 0;  // counted once GetAttachedSurface hands it out
    front->partner = back;
    back->partner = front;
    front->width = back->width = mode_width;
    front->height = back->height = mode_height;
    front->layout = back->layout = mode_layout;
    const HRESULT result = surface_allocate(front, 2);
    back->pitch = front->pitch;
    *front_out = result == DD_OK ? front : nullptr;
    return result;
}

HRESULT SdlDirectDraw::create_desktop(SdlSurface** primary)
{
    auto* surface = new (std::nothrow) SdlSurface;
    if (surface == nullptr || adopt(surface) == nullptr) {
        delete surface;
        return DDERR_OUTOFMEMORY;
    }
    surface->kind = SurfaceKind::desktop;
    surface->layout = screen_desktop_layout(window);
    surface->generation = screen_generation(screen);
    *primary = surface;
    return DD_OK;
}

HRESULT SdlDirectDraw::create_offscreen(const DDSURFACEDESC& desc, SdlSurface** out)
{
    const DWORD size_flags = DDSD_WIDTH | DDSD_HEIGHT;
    if ((desc.dwFlags & size_flags) != size_flags || desc.dwWidth == 0 || desc.dwHeight == 0 ||
        desc.dwWidth > 8192 || desc.dwHeight > 8192) {
        return DDERR_INVALIDPARAMS;
    }
    // Only the display's own layout is offered; a format of its own is not.
    const ScreenLayout layout = display_layout();
    if ((desc.dwFlags & DDSD_PIXELFORMAT) != 0 || layout == ScreenLayout::none) {
        return DDERR_UNSUPPORTED;
    }
    auto* surface = new (std::nothrow) SdlSurface;
    if (surface == nullptr || adopt(surface) == nullptr) {
        delete surface;
        return DDERR_OUTOFMEMORY;
    }
    surface->kind = SurfaceKind::offscreen;
    surface->width = static_cast<int>(desc.dwWidth);
    surface->height = static_cast<int>(desc.dwHeight);
    surface->layout = layout;
    const HRESULT result = surface_allocate(surface, 1);
    *out = result == DD_OK ? surface : nullptr;
    return result;
}

SdlSurface* SdlSurface::holder() { return kind == SurfaceKind::chain_back ? partner : this; }

std::uint8_t* SdlSurface::memory()
{
    switch (kind) {
    case SurfaceKind::chain_front: return buffers[front];
    case SurfaceKind::chain_back: return partner->buffers[1 - partner->front];
    case SurfaceKind::offscreen: return buffers[0];
    case SurfaceKind::desktop: break;
    }
    return nullptr;
}

void SdlSurface::free_resources()
{
    screen_image_free(image);
    image = nullptr;
    std::free(buffers[0]);
    std::free(buffers[1]);
    buffers[0] = buffers[1] = nullptr;
}

ULONG SdlSurface::Release()
{
    if (refs == 0) {
        return 0;
    }
    if (--refs == 0 && kind != SurfaceKind::chain_back) {
        // The object stays in its owner's table until the owner goes; its memory goes
        // now, and a back buffer that views it has nothing left to lock.
        free_resources();
    }
    return refs;
}

HRESULT SdlSurface::GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** surface)
{
    if (caps == nullptr || surface == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *surface = nullptr;
    if (kind != SurfaceKind::chain_front || (caps->dwCaps & DDSCAPS_BACKBUFFER) == 0) {
        return DDERR_NOTFOUND;
    }
    ++partner->refs;
    *surface = partner;
    return DD_OK;
}

HRESULT SdlSurface::IsLost()
{
    SdlSurface* self = holder();
    if (self->kind == SurfaceKind::desktop) {
        return self->generation != screen_generation(owner->screen) ? DDERR_SURFACELOST : DD_OK;
    }
    return self->image == nullptr || screen_image_lost(self->image) ? DDERR_SURFACELOST : DD_OK;
}

HRESULT SdlSurface::Restore()
{
    SdlSurface* self = holder();
    if (self->kind == SurfaceKind::desktop) {
        self->generation = screen_generation(owner->screen);
        return DD_OK;
    }
    if (self->image == nullptr) {
        return DDERR_SURFACELOST;  // released: nothing to give back
    }
    if (!screen_image_lost(self->image)) {
        return DD_OK;
    }
    // The memory is the layer's own and survives a reset; only the texture is made anew.
    return screen_image_restore(self->image) ? DD_OK : DDERR_SURFACELOST;
}

HRESULT SdlSurface::Lock(RECT* rect, DDSURFACEDESC* desc, DWORD, HANDLE)
{
    if (desc == nullptr || desc->dwSize != DDSURFACEDESC_SIZE) {
        return DDERR_INVALIDPARAMS;
    }
    if (rect != nullptr) {
        return DDERR_UNSUPPORTED;  // whole surfaces only
    }
    std::uint8_t* lines = memory();
    if (lines == nullptr) {
        return kind == SurfaceKind::desktop ? DDERR_UNSUPPORTED : DDERR_SURFACELOST;
    }
    if (locked) {
        return DDERR_SURFACEBUSY;
    }
    locked = true;
    desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_LPSURFACE | DDSD_PIXELFORMAT;
    desc->dwWidth = static_cast<DWORD>(width);
    desc->dwHeight = static_cast<DWORD>(height);
    desc->lPitch = holder()->pitch;
    desc->lpSurface = lines;
    desc->ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    fill_format(layout, &desc->ddpfPixelFormat);
    return DD_OK;
}

HRESULT SdlSurface::Unlock(void*)
{
    if (!locked) {
        return DDERR_NOTLOCKED;
    }
    locked = false;
    return DD_OK;
}

HRESULT SdlSurface::Flip(IDirectDrawSurface* target, DWORD)
{
    if (kind != SurfaceKind::chain_front || (target != nullptr && target != partner)) {
        return DDERR_NOTFLIPPABLE;
    }
    if (image == nullptr || screen_image_lost(image)) {
        return DDERR_SURFACELOST;
    }
    front = 1 - front;
    // Until a picture has been shown, a black buffer need not reach the screen: the first
    // present blacks out the window around its picture anyway. So the set-up's clears cost
    // no refresh of their own, and the first frame goes out at the first refresh.
    const std::size_t bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height);
    if (!shown && all_zero(buffers[front], bytes)) {
        return DD_OK;
    }
    shown = true;
    return screen_show(owner->screen, image, buffers[front], pitch, nullptr, nullptr)
               ? DD_OK
               : DDERR_SURFACELOST;
}

HRESULT SdlSurface::Blt(RECT* dst_rect, IDirectDrawSurface* src, RECT* src_rect, DWORD, DDBLTFX*)
{
    SdlSurface* source = surface_of(src);
    if (kind != SurfaceKind::desktop || source == nullptr || source->owner != owner) {
        return DDERR_UNSUPPORTED;  // only offscreen or chain memory onto the window
    }
    SdlSurface* data = source->holder();
    if (data->image == nullptr || screen_image_lost(data->image) ||
        generation != screen_generation(owner->screen)) {
        return DDERR_SURFACELOST;
    }
    // Screen coordinates back to the client area's own, from the tracked window position.
    RECT client{0, 0, 0, 0};
    GetClientRect(owner->window, &client);
    if (dst_rect != nullptr) {
        POINT origin{0, 0};
        ClientToScreen(owner->window, &origin);
        client = *dst_rect;
        OffsetRect(&client, -origin.x, -origin.y);
    }
    return screen_show(owner->screen, data->image, source->memory(), data->pitch, src_rect, &client)
               ? DD_OK
               : DDERR_SURFACELOST;
}

HRESULT SdlSurface::SetClipper(IDirectDrawClipper* new_clipper)
{
    // Blits onto the window are clipped to its client area by the renderer itself.
    clipper = new_clipper;
    return DD_OK;
}

HRESULT SdlSurface::GetPixelFormat(DDPIXELFORMAT* format)
{
    if (format == nullptr || format->dwSize != sizeof(DDPIXELFORMAT)) {
        return DDERR_INVALIDPARAMS;
    }
    fill_format(layout, format);
    return DD_OK;
}
