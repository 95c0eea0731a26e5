// The program's one shared state, deliberately never destroyed.
#include "ViewerState.h"

ViewerState& TheViewer() {
    static ViewerState* const state = new ViewerState;
    return *state;
}
