// The interface thread's message loop and the filters that see each message before it is
// translated and dispatched.
#pragma once

#include <windows.h>

#include <vector>

class CMessageFilter {
  public:
    virtual ~CMessageFilter() = default;
    // True when the filter consumed the message.
    virtual BOOL PreTranslateMessage(MSG* message) = 0;
};

class CMessageLoop {
  public:
    void AddMessageFilter(CMessageFilter* filter);
    void RemoveMessageFilter(CMessageFilter* filter);

    // Pumps messages until WM_QUIT and returns its wParam.
    int Run();

  private:
    BOOL PreTranslateMessage(MSG* message);

    std::vector<CMessageFilter*> filters_;
};
