/*
 * Links windows to their C++ objects. AttachNextWindowTo sets a per-thread pointer before
 * creation. The first message seen for a window whose slot is still empty stores that pointer in
 * the slot and in m_hWnd. RouteToAttachedObject then dispatches each message to that object until
 * WM_NCDESTROY clears both links.
 */
#include "WindowAttachment.h"

#include "vxshared/TraceLog.h"

#include <exception>

namespace {

thread_local CWindowImplBase* beingCreated = nullptr;

CWindowImplBase* Attached(HWND window, int slot) {
    auto* self = reinterpret_cast<CWindowImplBase*>(GetWindowLongPtrA(window, slot));
    // The pointer is consumed by the first window that claims it, so no second window on this
    // thread can take the same object.
    if (self == nullptr && beingCreated != nullptr) {
        self = beingCreated;
        beingCreated = nullptr;
        self->m_hWnd = window;
        SetWindowLongPtrA(window, slot, reinterpret_cast<LONG_PTR>(self));
    }
    return self;
}

}  // namespace

void AttachNextWindowTo(CWindowImplBase* object) {
    beingCreated = object;
}

BOOL RouteToAttachedObject(HWND window, int slot, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT& result) {
    CWindowImplBase* self = Attached(window, slot);
    if (self == nullptr) {
        return FALSE;
    }
    BOOL handled = FALSE;
    // No exception may cross into the system's code.
    try {
        handled = self->ProcessWindowMessage(window, message, wParam, lParam, result);
    } catch (const std::exception& error) {
        WriteTrace(error.what(), __LINE__, "Control");
        handled = FALSE;
    }
    if (message == WM_NCDESTROY) {
        // The links are cleared after the handler runs, so the object still receives WM_NCDESTROY.
        SetWindowLongPtrA(window, slot, 0);
        self->m_hWnd = nullptr;
    }
    return handled;
}
