// An icon of one opaque colour at the system's icon size, made in memory for the painter's tests
// and destroyed with its owner.
#pragma once

#include "VXQuery/timeline/PaintOperation.h"

#include <windows.h>

class SolidIcon {
  public:
    explicit SolidIcon(const Paint::Colour& colour);
    ~SolidIcon();
    SolidIcon(const SolidIcon&) = delete;
    SolidIcon& operator=(const SolidIcon&) = delete;

    IconHandle Handle() const { return icon_; }

  private:
    HICON icon_ = nullptr;
};

// A value that no icon handle has.
inline const IconHandle BadIcon = reinterpret_cast<IconHandle>(static_cast<INT_PTR>(0x7FF0));

// An icon held as the model holds its icons, by a holder that destroys nothing.
inline SharedIcon Held(IconHandle icon) {
    return SharedIcon(icon, [](IconHandle) {});
}
