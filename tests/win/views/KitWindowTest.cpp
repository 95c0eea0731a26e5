// The kit's window procedure: a handler that throws is reported and the message still gets the
// default answer, and the object lets go of its window at WM_NCDESTROY whatever its table answers.
#include "ViewHarness.h"
#include "kit/MessageMap.h"
#include "kit/WindowImpl.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ThrowingWindow : public CWindowImplBase {
  public:
    HWND Create(HWND parent) {
        const WindowClassInfo info = {"KitTestWindow", 0, nullptr, IDC_ARROW, 0};
        return CreateKitWindow(info, parent, RECT{0, 0, 10, 10}, "abcd", WS_CHILD, 0, nullptr);
    }

    BOOL ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  private:
    static const MessageRoute<ThrowingWindow> Routes[];

    LRESULT OnGetTextLength(WPARAM, LPARAM, BOOL&) { throw std::runtime_error("handler failed"); }
    // Claims the message, which must not keep the object attached.
    LRESULT OnNcDestroy(WPARAM, LPARAM, BOOL&) { return 0; }
};

const MessageRoute<ThrowingWindow> ThrowingWindow::Routes[] = {
    {WM_GETTEXTLENGTH, 0, &ThrowingWindow::OnGetTextLength},
    {WM_NCDESTROY, 0, &ThrowingWindow::OnNcDestroy},
};

BOOL ThrowingWindow::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result);
}

TEST(KitWindow, ThrowingHandlerIsReportedAndTheMessageGetsItsDefaultAnswer) {
    RemoveStoreAndTrace();
    ViewHarness harness{200, 100};
    ThrowingWindow window;
    ASSERT_NE(window.Create(harness.Frame()), nullptr);
    EXPECT_EQ(SendMessageA(window.m_hWnd, WM_GETTEXTLENGTH, 0, 0), 4);
    const std::vector<std::string> records = TraceRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find(" Control handler failed"), std::string::npos) << records[0];
    DestroyWindow(window.m_hWnd);
}

TEST(KitWindow, ObjectLetsGoOfItsWindowWhenItIsDestroyed) {
    ViewHarness harness{200, 100};
    ThrowingWindow window;
    HWND handle = window.Create(harness.Frame());
    ASSERT_NE(handle, nullptr);
    DestroyWindow(handle);
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(handle));
}

}  // namespace
