// A window's message table: rows of a message code (for WM_COMMAND the command ID, for WM_NOTIFY
// the notification code) and the member that handles it. Every window of the kit routes its
// messages through one such table, then through its base class's defaults, then to the default
// procedure.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>

template <class T>
struct MessageRoute {
    using Handler = LRESULT (T::*)(WPARAM wParam, LPARAM lParam, BOOL& handled);

    UINT message;
    UINT code;  // WM_COMMAND: the command ID (low word of wParam); WM_NOTIFY: the NMHDR code
    Handler handler;
};

// Whether route is the row for this message. For WM_COMMAND only the command ID is compared, so
// the notification code does not matter.
template <class T>
bool RouteMatches(const MessageRoute<T>& route, UINT message, WPARAM wParam, LPARAM lParam) {
    if (route.message != message) {
        return false;
    }
    if (message == WM_COMMAND) {
        return route.code == LOWORD(wParam);
    }
    if (message == WM_NOTIFY) {
        return route.code == reinterpret_cast<const NMHDR*>(lParam)->code;
    }
    return true;
}

// Calls the handler of each matching row with "handled" preset to true; the first that leaves it
// true gives the message's result and ends the routing. False when no row took the message.
template <class T, std::size_t N>
BOOL RouteMessage(T& self, const MessageRoute<T> (&table)[N], UINT message, WPARAM wParam,
                  LPARAM lParam, LRESULT& result) {
    for (const MessageRoute<T>& route : table) {
        if (!RouteMatches(route, message, wParam, lParam)) {
            continue;
        }
        BOOL handled = TRUE;
        const LRESULT answer = (self.*route.handler)(wParam, lParam, handled);
        if (handled) {
            result = answer;
            return TRUE;
        }
    }
    return FALSE;
}
