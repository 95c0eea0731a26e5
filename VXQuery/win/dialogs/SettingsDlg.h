// The User dialog: whether the account the viewer runs as is in the recorded-user list, with one
// button that adds it ("Create") or removes it ("Delete").
#pragma once

#include "VXQuery/res/resource.h"
#include "VXQuery/win/kit/DialogImpl.h"
#include "VXQuery/win/kit/MessageMap.h"
#include "vxshared/StoreConnection.h"

class SettingsDlg : public CDialogImpl<SettingsDlg> {
  public:
    enum { IDD = IDD_USER };

    // The dialog keeps the user list of store.
    explicit SettingsDlg(Store store);

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  private:
    static const MessageRoute<SettingsDlg> Routes[];

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnOk(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnUserButton(WPARAM wParam, LPARAM lParam, BOOL& handled);

    // Shows the user's name and "Delete" when listed, "Not a VX user." and "Create" when not.
    void ShowState(bool listed);
    // Looks the user up again and shows what the store holds.
    void ShowStoredState(bool listedIfUnknown);

    const Store store_;
    bool listed_ = false;  // whether the user is listed, as far as the dialog knows
};
