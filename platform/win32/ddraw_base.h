// The first DirectDraw interfaces with every method the program never calls answering
// DDERR_UNSUPPORTED, and a reference count: what the objects of our DirectDraw over the
// system's build on, so that each of them spells out only the methods that display/ uses.
#pragma once

#include "platform/win32/ddraw.h"

// Supplies the COM plumbing that the DirectDraw and surface objects inherit: a reference count
// that deletes the object at zero, and a default answer for each interface method. A derived class
// overrides what it supports, and calls to the rest land here and fail with a negative HRESULT.
// Those refusals leave output parameters untouched, so a caller must test the result before using
// one. The count is a plain integer, so AddRef and Release on one object must not overlap between
// threads.
template <class Interface>
class Counted : public Interface {
public:
    // Release deletes through this class, so the destructor must be virtual for the derived one to
    // run; DirectDrawOverSystem stops its timer and releases the system's object there.
    virtual ~Counted() = default;
    // No other interface is handed out, not even IUnknown; the out pointer is cleared first, so
    // object itself must not be null.
    STDMETHOD(QueryInterface)(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
    STDMETHOD_(ULONG, Release)() override
    {
        // The new count is kept in a local because the member is gone once the object has deleted
        // itself.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    // Starts at 1 for whoever creates the object, so a new one needs no AddRef. ScaledChain holds
    // its back buffer as a plain member and relies on this first reference: GetAttachedSurface
    // raises it to 2, a caller's Release brings it back to 1, and delete is never reached on the
    // member.
    ULONG references_ = 1;
};

// Answers every IDirectDraw method so that a derived class can be instantiated;
// DirectDrawOverSystem replaces CreateClipper, CreateSurface, SetCooperativeLevel and
// SetDisplayMode. An override must repeat the parameter types exactly, or the compiler rejects it.
class DirectDrawBase : public Counted<IDirectDraw> {
public:
    STDMETHOD(Compact)() override { return DDERR_UNSUPPORTED; }
    STDMETHOD(CreateClipper)(DWORD, LPDIRECTDRAWCLIPPER*, IUnknown*) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(CreatePalette)(DWORD, LPPALETTEENTRY, LPDIRECTDRAWPALETTE*, IUnknown*) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(CreateSurface)(LPDDSURFACEDESC, LPDIRECTDRAWSURFACE*, IUnknown*) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(DuplicateSurface)(LPDIRECTDRAWSURFACE, LPDIRECTDRAWSURFACE*) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(EnumDisplayModes)(DWORD, LPDDSURFACEDESC, LPVOID, LPDDENUMMODESCALLBACK) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(EnumSurfaces)(DWORD, LPDDSURFACEDESC, LPVOID, LPDDENUMSURFACESCALLBACK) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(FlipToGDISurface)() override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetCaps)(LPDDCAPS, LPDDCAPS) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetDisplayMode)(LPDDSURFACEDESC) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetFourCCCodes)(LPDWORD, LPDWORD) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetGDISurface)(LPDIRECTDRAWSURFACE*) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetMonitorFrequency)(LPDWORD) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetScanLine)(LPDWORD) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetVerticalBlankStatus)(WINBOOL*) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(Initialize)(GUID*) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(RestoreDisplayMode)() override { return DDERR_UNSUPPORTED; }
    STDMETHOD(SetCooperativeLevel)(HWND, DWORD) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(SetDisplayMode)(DWORD, DWORD, DWORD) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(WaitForVerticalBlank)(DWORD, HANDLE) override { return DDERR_UNSUPPORTED; }
};

// The same for surfaces, except that IsLost and Restore succeed. MemorySurface builds on it
// directly, the wrappers of system surfaces through OverSystem.
class SurfaceBase : public Counted<IDirectDrawSurface> {
public:
    STDMETHOD(AddAttachedSurface)(LPDIRECTDRAWSURFACE) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(AddOverlayDirtyRect)(LPRECT) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(Blt)(LPRECT, LPDIRECTDRAWSURFACE, LPRECT, DWORD, LPDDBLTFX) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(BltBatch)(LPDDBLTBATCH, DWORD, DWORD) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(BltFast)(DWORD, DWORD, LPDIRECTDRAWSURFACE, LPRECT, DWORD) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(DeleteAttachedSurface)(DWORD, LPDIRECTDRAWSURFACE) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(EnumAttachedSurfaces)(LPVOID, LPDDENUMSURFACESCALLBACK) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(EnumOverlayZOrders)(DWORD, LPVOID, LPDDENUMSURFACESCALLBACK) override
    {
        return DDERR_UNSUPPORTED;
    }
    // Both chains replace this; a window's primary keeps the refusal and shows its picture through
    // Blt.
    STDMETHOD(Flip)(LPDIRECTDRAWSURFACE, DWORD) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetAttachedSurface)(LPDDSCAPS, LPDIRECTDRAWSURFACE*) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(GetBltStatus)(DWORD) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetCaps)(LPDDSCAPS) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetClipper)(LPDIRECTDRAWCLIPPER*) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetColorKey)(DWORD, LPDDCOLORKEY) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetDC)(HDC*) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetFlipStatus)(DWORD) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetOverlayPosition)(LPLONG, LPLONG) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetPalette)(LPDIRECTDRAWPALETTE*) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetPixelFormat)(LPDDPIXELFORMAT) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(GetSurfaceDesc)(LPDDSURFACEDESC) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(Initialize)(LPDIRECTDRAW, LPDDSURFACEDESC) override { return DDERR_UNSUPPORTED; }
    // Pixels in our own memory cannot be lost, so MemorySurface keeps this answer; OverSystem asks
    // the system's surface instead.
    STDMETHOD(IsLost)() override { return DD_OK; }
    // ScaledChain keeps this refusal for its front, so its pixels are written through the attached
    // back buffer.
    STDMETHOD(Lock)(LPRECT, LPDDSURFACEDESC, DWORD, HANDLE) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(ReleaseDC)(HDC) override { return DDERR_UNSUPPORTED; }
    // Nothing to bring back for a surface in our memory; OverSystem also drops the staging before
    // restoring the system's.
    STDMETHOD(Restore)() override { return DD_OK; }
    STDMETHOD(SetClipper)(LPDIRECTDRAWCLIPPER) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(SetColorKey)(DWORD, LPDDCOLORKEY) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(SetOverlayPosition)(LONG, LONG) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(SetPalette)(LPDIRECTDRAWPALETTE) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(Unlock)(LPVOID) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(UpdateOverlay)(LPRECT, LPDIRECTDRAWSURFACE, LPRECT, DWORD, LPDDOVERLAYFX) override
    {
        return DDERR_UNSUPPORTED;
    }
    STDMETHOD(UpdateOverlayDisplay)(DWORD) override { return DDERR_UNSUPPORTED; }
    STDMETHOD(UpdateOverlayZOrder)(DWORD, LPDIRECTDRAWSURFACE) override
    {
        return DDERR_UNSUPPORTED;
    }
};
