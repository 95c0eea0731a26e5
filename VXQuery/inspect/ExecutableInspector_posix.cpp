// On POSIX the inspector is our own PE reader.
#include "ExecutableInspector.h"

#include "PeFileInspector.h"

ExecutableInspector& PlatformInspector() {
    static PeFileInspector* const inspector = new PeFileInspector;
    return *inspector;
}
