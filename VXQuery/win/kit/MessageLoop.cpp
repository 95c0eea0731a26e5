/*
 * Runs the thread's message loop and offers each message to the registered filters, newest first,
 * before it is translated and dispatched. A filter that returns true keeps the message from its
 * window.
 */
#include "MessageLoop.h"

#include <algorithm>

void CMessageLoop::AddMessageFilter(CMessageFilter* filter) {
    filters_.push_back(filter);
}

void CMessageLoop::RemoveMessageFilter(CMessageFilter* filter) {
    // Removes every registration of filter, so one that was added twice goes with a single call.
    filters_.erase(std::remove(filters_.begin(), filters_.end(), filter), filters_.end());
}

BOOL CMessageLoop::PreTranslateMessage(MSG* message) {
    // Newest first; a filter may remove itself while it runs, so walk a copy.
    const std::vector<CMessageFilter*> filters(filters_.rbegin(), filters_.rend());
    for (CMessageFilter* filter : filters) {
        if (filter->PreTranslateMessage(message)) {
            return TRUE;
        }
    }
    return FALSE;
}

int CMessageLoop::Run() {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == -1) {
            continue;
        }
        if (!got) {
            return static_cast<int>(message.wParam);
        }
        if (!PreTranslateMessage(&message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}
