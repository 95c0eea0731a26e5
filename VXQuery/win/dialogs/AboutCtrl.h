// The About dialog: who made the program and what it contains, the Windows it runs on and where
// failures are written.
#pragma once

#include "VXQuery/res/resource.h"
#include "VXQuery/win/kit/DialogImpl.h"
#include "VXQuery/win/kit/MessageMap.h"

class AboutCtrl : public CDialogImpl<AboutCtrl> {
  public:
    enum { IDD = IDD_ABOUT };

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  private:
    static const MessageRoute<AboutCtrl> Routes[];

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnOk(WPARAM wParam, LPARAM lParam, BOOL& handled);
};
