#include "WindowImpl.h"

#include "AppModule.h"
#include "vxshared/TraceLog.h"

#include <exception>

const RECT DefaultWindowRect = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};

namespace {

// The object whose window this thread is creating: it is attached by the window's first message,
// which for a top-level window comes before WM_NCCREATE.
thread_local CWindowImplBase* beingCreated = nullptr;

CWindowImplBase* Attached(HWND window) {
    auto* self = reinterpret_cast<CWindowImplBase*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr && beingCreated != nullptr) {
        self = beingCreated;
        beingCreated = nullptr;
        self->m_hWnd = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    return self;
}

void Detach(HWND window, CWindowImplBase* self) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->m_hWnd = nullptr;
}

HICON LoadProgramIcon(HINSTANCE instance, UINT id, int size) {
    return static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

void RegisterKitClass(const WindowClassInfo& info, WNDPROC procedure, HINSTANCE instance) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExA(instance, info.name, &windowClass)) {
        return;
    }
    windowClass.style = info.style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    if (info.iconId != 0) {
        windowClass.hIcon = LoadProgramIcon(instance, info.iconId, 32);
        windowClass.hIconSm = LoadProgramIcon(instance, info.iconId, 16);
    }
    windowClass.hCursor = info.cursor ? LoadCursorA(nullptr, info.cursor) : nullptr;
    windowClass.hbrBackground = info.background;
    windowClass.lpszClassName = info.name;
    RegisterClassExA(&windowClass);
}

}  // namespace

HWND CWindowImplBase::CreateKitWindow(const WindowClassInfo& classInfo, HWND parent,
                                      const RECT& rect, const char* title, DWORD style,
                                      DWORD exStyle, HMENU menuOrId) {
    const HINSTANCE instance = AppModule.GetModuleInstance();
    RegisterKitClass(classInfo, WindowProc, instance);
    const bool chosenBySystem = rect.left == CW_USEDEFAULT;
    beingCreated = this;
    HWND window = CreateWindowExA(exStyle, classInfo.name, title, style, rect.left, rect.top,
                                  chosenBySystem ? CW_USEDEFAULT : rect.right - rect.left,
                                  chosenBySystem ? CW_USEDEFAULT : rect.bottom - rect.top, parent,
                                  menuOrId, instance, nullptr);
    beingCreated = nullptr;
    return window;
}

LRESULT CALLBACK CWindowImplBase::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    CWindowImplBase* self = Attached(window);
    LRESULT result = 0;
    BOOL handled = FALSE;
    // No exception may cross into the system's code: a handler that throws is reported and the
    // message gets its default answer.
    try {
        handled = self && self->ProcessWindowMessage(window, message, wParam, lParam, result);
    } catch (const std::exception& error) {
        WriteTrace(error.what(), __LINE__, "Control");
        handled = FALSE;
    }
    if (!handled) {
        result = DefWindowProcA(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY && self) {
        Detach(window, self);
    }
    return result;
}
