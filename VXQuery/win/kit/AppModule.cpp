/*
 * Holds the instance handle and a map from thread ID to that thread's message loop. A critical
 * section guards the map; Init creates it and Term deletes it, so every loop call must fall
 * between them. Each loop method keys on the calling thread.
 */
#include "AppModule.h"

CAppModule AppModule;

namespace {

// Holds the module's critical section for one scope.
class ModuleLock {
  public:
    explicit ModuleLock(CRITICAL_SECTION& section) : section_(section) {
        EnterCriticalSection(&section_);
    }
    ~ModuleLock() { LeaveCriticalSection(&section_); }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;

  private:
    CRITICAL_SECTION& section_;
};

}  // namespace

HRESULT CAppModule::Init(HINSTANCE instance) {
    instance_ = instance;
    mainThreadId_ = GetCurrentThreadId();
    InitializeCriticalSection(&lock_);
    return S_OK;
}

void CAppModule::Term() {
    {
        ModuleLock guard(lock_);
        loops_.clear();
    }
    DeleteCriticalSection(&lock_);
}

BOOL CAppModule::AddMessageLoop(CMessageLoop* loop) {
    ModuleLock guard(lock_);
    // When this thread already has a loop, emplace leaves it unchanged and returns FALSE.
    return loops_.emplace(GetCurrentThreadId(), loop).second;
}

BOOL CAppModule::RemoveMessageLoop() {
    ModuleLock guard(lock_);
    return loops_.erase(GetCurrentThreadId()) > 0;
}

CMessageLoop* CAppModule::GetMessageLoop() const {
    ModuleLock guard(lock_);
    const auto found = loops_.find(GetCurrentThreadId());
    return found == loops_.end() ? nullptr : found->second;
}
