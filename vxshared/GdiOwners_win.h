// Owners of what the windows and the painter create or change in GDI: a created object is
// destroyed, a selection is undone and a changed colour is put back when its owner leaves scope,
// so no path out of a function leaks one or leaves a device context changed. Selections and
// colours cannot be copied or moved, so each change is undone exactly once, in the reverse order
// of the declarations. For Windows code only.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
// A font, brush or bitmap; empty when the creation failed.
template <typename Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;
using OwnedFont = GdiObject<HFONT>;
using OwnedBrush = GdiObject<HBRUSH>;
using OwnedBitmap = GdiObject<HBITMAP>;

// A memory device context of CreateCompatibleDC.
struct MemoryDcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using OwnedMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;

// A device context of GetDC, released to its window.
class WindowDc {
  public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) {
            ReleaseDC(window_, dc_);
        }
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC Get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context for the scope; the object it replaced is selected
// back at the end. Declared after the object's owner, it ends before the owner deletes the
// object, which must not be deleted while selected. A null object selects nothing.
class ObjectSelection {
  public:
    ObjectSelection(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~ObjectSelection() {
        if (previous_) {
            SelectObject(dc_, previous_);
        }
    }
    ObjectSelection(const ObjectSelection&) = delete;
    ObjectSelection& operator=(const ObjectSelection&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A text or background colour of the device context changed for the scope and put back at the
// end.
template <COLORREF(WINAPI* Set)(HDC, COLORREF)>
class ColourChange {
  public:
    ColourChange(HDC dc, COLORREF colour) : dc_(dc), previous_(Set(dc, colour)) {}
    ~ColourChange() {
        if (previous_ != CLR_INVALID) {
            Set(dc_, previous_);
        }
    }
    ColourChange(const ColourChange&) = delete;
    ColourChange& operator=(const ColourChange&) = delete;

  private:
    HDC dc_;
    COLORREF previous_;
};

using TextColourChange = ColourChange<SetTextColor>;
using BackgroundColourChange = ColourChange<SetBkColor>;
