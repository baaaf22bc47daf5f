// The recording stand-in for "ddraw.dll": static objects that log each call as
// "object.Method(arguments)" and answer from the script.
#include "recording_ddraw.h"

#include <cstdio>
#include <cstring>

#include "display/display.h"
#include "platform/modules.h"

namespace {

// Answers DirectDraw calls from a script and writes them as text into one shared recorder.
// recorder_install resets that recorder and registers recording_lookup, which hands out
// recording_create; that gives the static ddraw object, which in turn gives out the static
// surfaces and the clipper. Surface memory belongs to the recorder, not to the surface objects, so
// CreateSurface sizes it and tests read it through recorder(). SetDisplayMode has to succeed
// before a flipping primary is created, because the chain's buffers take their size and depth from
// the mode it stored.
Recorder the_recorder;

std::string hex(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

std::string window_name(HWND window)
{
    // A null window logs as "other" even while display_state.window is null too, so a call made
    // without a window cannot pass for one made with the display's.
    return window != nullptr && window == display_state.window ? "window" : "other";
}

std::string rect_text(const RECT* rect)
{
    if (rect == nullptr) {
        return "null";
    }
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", static_cast<int>(rect->left),
                  static_cast<int>(rect->top), static_cast<int>(rect->right),
                  static_cast<int>(rect->bottom));
    return text;
}

void record(const std::string& entry) { the_recorder.log.push_back(entry); }

void make_buffer(RecordedBuffer* buffer, int width, int height, int bytes_per_pixel)
{
    // For 320 x 240 at 2 bytes the pitch is 320 * 2 + 16 = 656 and the buffer 656 * 240 = 157440
    // bytes. The pixel area starts as canaries as well, so pixels that were never written show up
    // just like writes past a line's end.
    buffer->pitch = width * bytes_per_pixel + CANARY_BYTES;
    buffer->bytes.assign(static_cast<std::size_t>(buffer->pitch) * height, CANARY);
}

DDPIXELFORMAT mode_format(DWORD bits)
{
    if (bits == 16) {
        return DDPIXELFORMAT{32, DDPF_RGB, 0, 16, 0xF800u, 0x07E0u, 0x001Fu, 0};
    }
    // Every depth but 16 gets the same 8-bit masks, so 24 and 32 differ in the bit count alone.
    return DDPIXELFORMAT{32, DDPF_RGB, 0, bits, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0};
}

class RecordingClipper final : public IDirectDrawClipper {
public:
    ULONG Release() override
    {
        record("clipper.Release()");
        return 0;
    }
    HRESULT SetHWnd(DWORD flags, HWND window) override
    {
        record("clipper.SetHWnd(" + hex(flags) + "," + window_name(window) + ")");
        return DD_OK;
    }
};

RecordingClipper the_clipper;

enum class Role { primary, back, offscreen };

class RecordingSurface final : public IDirectDrawSurface {
public:
    explicit RecordingSurface(Role r) : role(r) {}

    Role role;
    // The address given out by the last successful Lock, kept so that Unlock can tell whether it
    // gets the same one back.
    void* locked = nullptr;

    std::string name() const
    {
        return role == Role::primary ? "primary" : role == Role::back ? "back" : "offscreen";
    }
    // Roles stay with the surface objects while the buffers trade places: with front 0 the primary
    // is chain[0] and the back chain[1], with front 1 the other way round.
    RecordedBuffer* memory()
    {
        Recorder& r = the_recorder;
        if (role == Role::offscreen) {
            return &r.offscreen;
        }
        return role == Role::back ? &r.chain[1 - r.front] : &r.chain[r.front];
    }

    ULONG Release() override
    {
        record(name() + ".Release()");
        // Nothing is freed or counted: the surfaces are static and can be handed out again after a
        // release.
        return 0;
    }
    // Defined further down, because it returns the address of the_back, which needs this class to
    // be complete.
    HRESULT GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** surface) override;
    HRESULT IsLost() override
    {
        record(name() + ".IsLost()");
        return the_recorder.lost ? DDERR_SURFACELOST : DD_OK;
    }
    HRESULT Restore() override
    {
        record(name() + ".Restore()");
        // One flag serves all surfaces, so restoring any of them ends the loss for the others too.
        the_recorder.lost = false;
        return DD_OK;
    }
    HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event) override
    {
        record(name() + ".Lock(" + rect_text(rect) + ",size=" + std::to_string(desc->dwSize) + "," +
               hex(flags) + "," + (event == nullptr ? "null" : "event") + ")");
        // Failure codes are negative HRESULTs. The call is already logged by now, and on failure
        // neither the description nor locked is changed.
        if (the_recorder.script.lock_result < 0) {
            return the_recorder.script.lock_result;
        }
        RecordedBuffer* buffer = memory();
        desc->lpSurface = buffer->bytes.data();
        desc->lPitch = buffer->pitch;
        locked = desc->lpSurface;
        return DD_OK;
    }
    HRESULT Unlock(void* surface_memory) override
    {
        // The null test keeps Unlock(nullptr) without a lock from logging as "locked", since
        // locked is null then as well.
        const bool same = surface_memory != nullptr && surface_memory == locked;
        record(name() + ".Unlock(" + (same ? "locked" : "other") + ")");
        locked = nullptr;
        return DD_OK;
    }
    HRESULT Flip(IDirectDrawSurface* target, DWORD flags) override
    {
        record(name() + ".Flip(" + (target == nullptr ? "null" : "target") + "," + hex(flags) +
               ")");
        // Only the index toggles between 0 and 1; no bytes move. What was drawn through the back
        // surface is afterwards found through the primary, and the back surface gets the former
        // front buffer with its old contents.
        the_recorder.front = 1 - the_recorder.front;
        return DD_OK;
    }
    HRESULT Blt(RECT* dst_rect, IDirectDrawSurface* src, RECT* src_rect, DWORD flags,
                DDBLTFX* fx) override
    {
        // The cast relies on src being one of the surfaces defined here; null stays null. No
        // pixels are copied, so a blit leaves its trace in the log alone.
        const auto* source = static_cast<RecordingSurface*>(src);
        record(name() + ".Blt(" + rect_text(dst_rect) + "," +
               (source != nullptr ? source->name() : "null") + "," + rect_text(src_rect) + "," +
               hex(flags) + "," + (fx == nullptr ? "null" : "fx") + ")");
        return DD_OK;
    }
    HRESULT SetClipper(IDirectDrawClipper* clipper) override
    {
        record(name() + ".SetClipper(" + (clipper == &the_clipper ? "clipper" : "other") + ")");
        return DD_OK;
    }
    HRESULT GetPixelFormat(DDPIXELFORMAT* format) override
    {
        record(name() + ".GetPixelFormat(size=" + std::to_string(format->dwSize) + ")");
        // mode_bits is nonzero only once SetDisplayMode has accepted a depth; until then the
        // script's format is reported even with use_mode_format set.
        const Recorder& r = the_recorder;
        *format = r.script.use_mode_format && r.mode_bits != 0 ? mode_format(r.mode_bits)
                                                               : r.script.format;
        return DD_OK;
    }
};

RecordingSurface the_primary{Role::primary};
RecordingSurface the_back{Role::back};
RecordingSurface the_offscreen{Role::offscreen};

HRESULT RecordingSurface::GetAttachedSurface(DDSCAPS* caps, IDirectDrawSurface** surface)
{
    record(name() + ".GetAttachedSurface(" + hex(caps->dwCaps) + ")");
    if (the_recorder.script.attached_result < 0) {
        return the_recorder.script.attached_result;
    }
    *surface = &the_back;
    return DD_OK;
}

// Only the description's named fields may be set; the rest must still be zero.
bool rest_is_zero(const DDSURFACEDESC& desc)
{
    DDPIXELFORMAT zero{};
    return desc.lPitch == 0 && desc.lpSurface == nullptr &&
           std::memcmp(&desc.ddpfPixelFormat, &zero, sizeof zero) == 0;
}

class RecordingDirectDraw final : public IDirectDraw {
public:
    ULONG Release() override
    {
        RECT rect;
        // GetClientRect serves as a probe for the window's existence, so the log shows whether the
        // release came before or after the window was destroyed.
        const bool alive = GetClientRect(display_state.window, &rect) != FALSE;
        record(std::string("ddraw.Release(") + (alive ? "window alive" : "window gone") + ")");
        return 0;
    }
    HRESULT CreateClipper(DWORD flags, IDirectDrawClipper** clipper, IUnknown* outer) override
    {
        record("ddraw.CreateClipper(" + hex(flags) + "," + (outer == nullptr ? "null" : "outer") +
               ")");
        *clipper = &the_clipper;
        return DD_OK;
    }
    HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface,
                          IUnknown* outer) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override
    {
        record("ddraw.SetCooperativeLevel(" + window_name(window) + "," + hex(flags) + ")");
        if (the_recorder.script.deactivate_during_level) {
            // Runs the window procedure from inside the call, so the deactivation is handled
            // before the caller sees this call's result.
            display_wndproc(display_state.window, WM_ACTIVATEAPP, 0, 0);
        }
        return the_recorder.script.level_result;
    }
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bits) override
    {
        record("ddraw.SetDisplayMode(" + std::to_string(width) + "," + std::to_string(height) +
               "," + std::to_string(bits) + ")");
        // A refused depth returns before the fields below are set, so the last accepted mode stays
        // in force.
        for (DWORD refused : the_recorder.script.refused_depths) {
            if (refused == bits) {
                return DDERR_INVALIDMODE;
            }
        }
        the_recorder.mode_bits = bits;
        the_recorder.width = static_cast<int>(width);
        the_recorder.height = static_cast<int>(height);
        return DD_OK;
    }
};

RecordingDirectDraw the_ddraw;

HRESULT RecordingDirectDraw::CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface,
                                           IUnknown* outer)
{
    Recorder& r = the_recorder;
    record("ddraw.CreateSurface(size=" + std::to_string(desc->dwSize) +
           ",flags=" + hex(desc->dwFlags) + ",caps=" + hex(desc->ddsCaps.dwCaps) +
           ",backbuffers=" + std::to_string(desc->dwBackBufferCount) +
           ",width=" + std::to_string(desc->dwWidth) + ",height=" + std::to_string(desc->dwHeight) +
           "," + (rest_is_zero(*desc) ? "rest=0" : "rest=set") + "," +
           (outer == nullptr ? "null" : "outer") + ")");
    if ((desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) != 0) {
        if (r.script.primary_result < 0) {
            return r.script.primary_result;
        }
        // A primary without the flip capability gets no memory here; its chain buffers stay as
        // they were, empty after a fresh install.
        if ((desc->ddsCaps.dwCaps & DDSCAPS_FLIP) != 0) {
            const int bytes = recorded_bytes_per_pixel(r.mode_bits);
            make_buffer(&r.chain[0], r.width, r.height, bytes);
            make_buffer(&r.chain[1], r.width, r.height, bytes);
        }
        *surface = &the_primary;
        return DD_OK;
    }
    if (r.script.offscreen_result < 0) {
        return r.script.offscreen_result;
    }
    // Overwrites the size stored by SetDisplayMode: width and height describe whichever was set
    // last, the mode or the offscreen surface.
    r.width = static_cast<int>(desc->dwWidth);
    r.height = static_cast<int>(desc->dwHeight);
    // The depth comes from the script's format, not from mode_bits. With the default 32 bits, a
    // width of 320 gives a pitch of 320 * 4 + 16 = 1296.
    make_buffer(&r.offscreen, r.width, r.height,
                recorded_bytes_per_pixel(r.script.format.dwRGBBitCount));
    *surface = &the_offscreen;
    return DD_OK;
}

HRESULT recording_create(GUID* driver, IDirectDraw** ddraw, IUnknown* outer)
{
    record(std::string("DirectDrawCreate(") + (driver == nullptr ? "null" : "guid") + "," +
           (ddraw != nullptr ? "out" : "null") + "," + (outer == nullptr ? "null" : "outer") + ")");
    if (the_recorder.script.create_result < 0) {
        return the_recorder.script.create_result;
    }
    *ddraw = &the_ddraw;
    return DD_OK;
}

FARPROC recording_lookup(LPCSTR symbol)
{
    if (the_recorder.script.has_entry && std::strcmp(symbol, "DirectDrawCreate") == 0) {
        // The cast drops the signature, so the caller has to cast back to that of DirectDrawCreate
        // before calling.
        return reinterpret_cast<FARPROC>(recording_create);
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> Recorder::since(std::size_t first) const
{
    // A start at or past the end gives an empty list; without this test the begin iterator could
    // lie beyond end. Taking log.size() before a step and passing it here yields just that step's
    // entries.
    if (first >= log.size()) {
        return {};
    }
    return std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(first), log.end());
}

Recorder& recorder() { return the_recorder; }

void recorder_install(const RecordingScript& script)
{
    // Replacing the whole recorder clears the log, mode and buffers, so addresses from an earlier
    // Lock are no longer valid.
    the_recorder = Recorder{};
    the_recorder.script = script;
    // Copied out of the script because Restore clears the running flag while the script stays as
    // given.
    the_recorder.lost = script.lost;
    platform_register_module("ddraw.dll", recording_lookup);
}

// Depths other than 32 and 24 count as 2 bytes, including 15 and the 0 that stands before any mode
// is accepted.
int recorded_bytes_per_pixel(DWORD bits) { return bits == 32 ? 4 : bits == 24 ? 3 : 2; }
