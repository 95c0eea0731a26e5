// What every inspector's icons share: one owner for many holders.
#include "ExecutableInspector.h"

SharedIcon ShareIcon(IconHandle icon, IconRelease release) {
    if (icon == nullptr) {
        return nullptr;
    }
    return SharedIcon(icon, release);
}
