/*
 * Nested captures form a per-thread stack: each constructor pushes itself, each destructor
 * restores the outer one, and only the innermost keeps a first message.
 */
#include "SqlErrorCapture.h"

namespace {

thread_local SqlErrorCapture* current = nullptr;

}  // namespace

SqlErrorCapture::SqlErrorCapture() : outer_(current) {
    current = this;
}

SqlErrorCapture::~SqlErrorCapture() {
    current = outer_;
}

void SqlErrorCapture::Note(const char* engineMessage) {
    if (current != nullptr && !current->first_) {
        current->first_ = engineMessage != nullptr ? engineMessage : "";
    }
}
