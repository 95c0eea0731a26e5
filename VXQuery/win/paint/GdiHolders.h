// Owners of what one paint creates or changes in a device context: a created GDI object is
// deleted, a selection is undone and a changed colour is put back when its owner leaves scope.
// Selections and colours cannot be copied or moved, so each change is undone exactly once, in the
// reverse order of the declarations.
#pragma once

#include <windows.h>

// A font or brush created for one paint; empty when the creation failed. Movable, so that a set
// of brushes can hold them; the object is deleted once, by its last owner.
template <typename Handle>
class GdiObject {
  public:
    explicit GdiObject(Handle handle) : handle_(handle) {}
    ~GdiObject() {
        if (handle_) {
            DeleteObject(handle_);
        }
    }
    GdiObject(GdiObject&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject& operator=(GdiObject&&) = delete;

    Handle Get() const { return handle_; }

  private:
    Handle handle_;
};

using OwnedFont = GdiObject<HFONT>;
using OwnedBrush = GdiObject<HBRUSH>;

// An owned object selected into a device context for the scope; the object it replaced is
// selected back at the end. Declared after its owner, it ends before the owner deletes the
// object, which must not be deleted while selected. An empty owner selects nothing.
class ObjectSelection {
  public:
    template <typename Handle>
    ObjectSelection(HDC dc, const GdiObject<Handle>& object)
        : dc_(dc), previous_(object.Get() ? SelectObject(dc, object.Get()) : nullptr) {}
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
