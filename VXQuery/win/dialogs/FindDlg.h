// The Find dialog: modeless and owned by the frame, it stays open while the user goes on with the
// timeline, and hands its text and its check box to the find commands through the frame.
#pragma once

#include "VXQuery/res/resource.h"
#include "VXQuery/win/kit/DialogImpl.h"
#include "VXQuery/win/kit/MessageMap.h"

#include <functional>
#include <optional>
#include <string>

class FindDlg : public CDialogImpl<FindDlg> {
  public:
    enum { IDD = IDD_FIND };

    // What the buttons ask of the frame: a search for text (Next or Previous), and keeping the
    // window to the runs of a text or to every run (nothing), which may be refused.
    struct Actions {
        std::function<void(const std::string& text, bool backwards, bool onlyMatching)> find;
        std::function<bool(const std::optional<std::string>& text)> showOnlyRunsOf;
    };

    explicit FindDlg(Actions actions);

    // Shows the dialog over owner, creating it the first time at the owner's top right, with its
    // text selected; it comes back where the user left it.
    void Show(HWND owner);
    // While shown, moves the dialog off the rectangle of the screen that shows what was found.
    void StepAsideFrom(const RECT& found);
    void SetOnlyMatching(bool checked);
    // The dialog's share of the message loop: its keys (Tab, Enter, Esc) while it is shown.
    bool TranslateDialogMessage(MSG* message);

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  private:
    static const MessageRoute<FindDlg> Routes[];

    LRESULT OnNext(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnPrevious(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnOnlyMatching(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnClose(WPARAM wParam, LPARAM lParam, BOOL& handled);

    void PlaceAtHome(HWND owner);
    std::string Text() const;
    bool OnlyMatching() const;

    Actions actions_;
};
