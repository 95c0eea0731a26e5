// Owners of the Windows handles the program takes from the system, GDI's apart (GdiOwners_win.h):
// kernel objects (tokens, snapshots), memory the system allocated, menus, COM for a thread and
// COM interfaces. Each gives its handle back when its owner leaves scope, so no path out of a
// function leaks one. For Windows code only, in every layer.
#pragma once

#include "FileCalls.h"

#include <windows.h>
#include <objbase.h>

#include <memory>
#include <type_traits>

// A kernel object closed with CloseHandle. The calls that make one answer a failure either with
// null or with INVALID_HANDLE_VALUE, and the owner holds both as empty.
class OwnedHandle {
  public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle)
        : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~OwnedHandle() {
        if (handle_) {
            CloseHandle(handle_);
        }
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    HANDLE handle_ = nullptr;
};

// The portable owner of an open file (FileCalls.h) as the file calls take it.
inline HANDLE AsHandle(const FileHandle& file) {
    return reinterpret_cast<HANDLE>(file.Get());
}

inline FileHandle FileHandleOf(HANDLE file) {
    return FileHandle(reinterpret_cast<FileHandle::Native>(file));
}

// Memory of the process heap (HeapAlloc).
struct HeapMemoryFreer {
    void operator()(void* memory) const { HeapFree(GetProcessHeap(), 0, memory); }
};
using OwnedHeapMemory = std::unique_ptr<void, HeapMemoryFreer>;

// Memory of GlobalAlloc; a block the clipboard takes over is released from its owner.
struct GlobalMemoryFreer {
    void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
using OwnedGlobalMemory = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, GlobalMemoryFreer>;

// Memory a call allocated for its caller with LocalAlloc (FormatMessage, CommandLineToArgvW).
struct LocalMemoryFreer {
    void operator()(HLOCAL memory) const { LocalFree(memory); }
};
using OwnedLocalMemory = std::unique_ptr<std::remove_pointer_t<HLOCAL>, LocalMemoryFreer>;

struct MenuDestroyer {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using OwnedMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

// COM for the calling thread for the scope, in the model that flags name (CoInitializeEx), undone
// at the end when it was granted: a thread that has COM already in that model is only counted
// again, and one that has it in the other model keeps it untouched. The thread's last error
// survives the undoing, so a call made in the scope can still be asked why it failed.
class ComScope {
  public:
    explicit ComScope(DWORD flags) : result_(CoInitializeEx(nullptr, flags)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) {
            const DWORD error = GetLastError();
            CoUninitialize();
            SetLastError(error);
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

  private:
    HRESULT result_;
};

// A COM interface released when its owner goes.
template <typename Interface>
class ComOwner {
  public:
    ComOwner() = default;
    ~ComOwner() {
        if (object_) {
            object_->Release();
        }
    }
    ComOwner(const ComOwner&) = delete;
    ComOwner& operator=(const ComOwner&) = delete;

    Interface* operator->() const { return object_; }
    Interface* Get() const { return object_; }
    // Where a creating call puts the new object; for an empty owner only.
    Interface** Out() { return &object_; }

  private:
    Interface* object_ = nullptr;
};
