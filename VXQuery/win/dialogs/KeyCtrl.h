// The legend: which of the timeline's colours marks a run's start, its stop and the run itself.
#pragma once

#include "VXQuery/res/resource.h"
#include "VXQuery/win/kit/DialogImpl.h"
#include "VXQuery/win/kit/MessageMap.h"

class KeyCtrl : public CDialogImpl<KeyCtrl> {
  public:
    enum { IDD = IDD_KEY };

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  private:
    static const MessageRoute<KeyCtrl> Routes[];

    LRESULT OnOk(WPARAM wParam, LPARAM lParam, BOOL& handled);
};
