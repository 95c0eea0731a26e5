// The application module: the program's instance handle and the registry that gives each
// interface thread its message loop.
#pragma once

#include "MessageLoop.h"

#include <windows.h>

#include <map>

class CAppModule {
  public:
    HRESULT Init(HINSTANCE instance);
    void Term();

    HINSTANCE GetModuleInstance() const { return instance_; }
    HINSTANCE GetResourceInstance() const { return instance_; }

    BOOL AddMessageLoop(CMessageLoop* loop);
    BOOL RemoveMessageLoop();
    // The calling thread's loop, or null.
    CMessageLoop* GetMessageLoop() const;

  private:
    HINSTANCE instance_ = nullptr;
    DWORD mainThreadId_ = 0;
    mutable CRITICAL_SECTION lock_;
    std::map<DWORD, CMessageLoop*> loops_;
};

// The one module of the program.
extern CAppModule AppModule;
