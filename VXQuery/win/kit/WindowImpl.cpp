/*
 * Creates windows whose messages go to C++ objects. CreateKitWindow registers the class if it is
 * not yet known, marks this object for attachment, creates the window and clears the mark. The
 * shared WindowProc hands each message to the attached object through the GWLP_USERDATA slot and
 * falls back to DefWindowProcA when no handler takes it.
 */
#include "WindowImpl.h"

#include "AppModule.h"
#include "WindowAttachment.h"

const RECT DefaultWindowRect = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};

namespace {

HICON LoadProgramIcon(HINSTANCE instance, UINT id, int size) {
    return static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

void RegisterKitClass(const WindowClassInfo& info, WNDPROC procedure, HINSTANCE instance) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    // If a class of that name already exists in the instance, it is kept as it is, so the first
    // registration's procedure, icons and brush stay in force.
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
    // Only left is tested. When it is CW_USEDEFAULT, the size is left to the system as well;
    // otherwise the size is right minus left and bottom minus top, so {10, 20, 110, 70} gives 100
    // x 50.
    const bool chosenBySystem = rect.left == CW_USEDEFAULT;
    AttachNextWindowTo(this);
    HWND window = CreateWindowExA(exStyle, classInfo.name, title, style, rect.left, rect.top,
                                  chosenBySystem ? CW_USEDEFAULT : rect.right - rect.left,
                                  chosenBySystem ? CW_USEDEFAULT : rect.bottom - rect.top, parent,
                                  menuOrId, instance, nullptr);
    // The mark is cleared even if the creation failed, so the next window created on this thread
    // is not attached to this object.
    AttachNextWindowTo(nullptr);
    return window;
}

LRESULT CALLBACK CWindowImplBase::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    LRESULT result = 0;
    if (!RouteToAttachedObject(window, GWLP_USERDATA, message, wParam, lParam, result)) {
        result = DefWindowProcA(window, message, wParam, lParam);
    }
    return result;
}
