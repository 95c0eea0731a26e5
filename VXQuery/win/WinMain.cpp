// The program entry: brings up COM, the common controls, the module, the message loop and the main
// frame, runs the loop, and returns 1 after a normal close or 0 when the frame cannot be created.
#include "MainFrame.h"
#include "kit/AppModule.h"
#include "vxshared/HandleOwners_win.h"

#include <windows.h>
#include <commctrl.h>

namespace {

int RunFrame(int showCommand) {
    CMessageLoop loop;
    AppModule.AddMessageLoop(&loop);
    int exitCode = 0;
    {
        CMainFrame frame;
        if (frame.Create()) {
            ShowWindow(frame.m_hWnd, showCommand);
            exitCode = loop.Run();
        }
    }
    AppModule.RemoveMessageLoop();
    return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    const ComScope com(COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls = {sizeof controls,
                                     ICC_BAR_CLASSES | ICC_COOL_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    AppModule.Init(instance);
    const int exitCode = RunFrame(showCommand);
    AppModule.Term();
    return exitCode;
}
