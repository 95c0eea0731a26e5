// The program's one shared state, deliberately never destroyed.
#include "ViewerState.h"

#include <utility>

ViewerState::ViewerState(Store viewed) : store(std::move(viewed)), runIndex(store) {}

ViewerState& TheViewer() {
    static ViewerState* const state = new ViewerState(Store{StorePath()});
    return *state;
}
