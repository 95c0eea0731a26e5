#include "WindowImpl.h"

#include "vxshared/TraceLog.h"

#include <exception>

namespace {

CWindowImplBase* Attached(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* self = static_cast<CWindowImplBase*>(create->lpCreateParams);
        self->m_hWnd = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        return self;
    }
    return reinterpret_cast<CWindowImplBase*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

}  // namespace

LRESULT CALLBACK CWindowImplBase::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    CWindowImplBase* self = Attached(window, message, lParam);
    LRESULT result = 0;
    // No exception may cross into the system's code; a handler that throws is reported and the
    // message counts as handled.
    try {
        if (self && self->ProcessWindowMessage(window, message, wParam, lParam, result)) {
            return result;
        }
    } catch (const std::exception& error) {
        WriteTrace(error.what(), __LINE__, "Control");
        return 0;
    }
    if (message == WM_NCDESTROY && self) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->m_hWnd = nullptr;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
