// Builds the frame's toolbar from a toolbar resource, the rebar and its bands, and combo boxes
// that stand in the toolbar in place of a button; and answers the one notification of such a box
// that the frame leaves to it.
#pragma once

#include "VXQuery/geometry/ToolbarTemplate.h"

#include <windows.h>

#include <optional>
#include <vector>

// Toolbar resource resourceId of the program; nothing when it is missing or cut short.
std::optional<ToolbarTemplate> LoadToolbarResource(UINT resourceId);

class CToolBarHelper {
  public:
    // The ID of a rebar's first band; each band added after it takes the next.
    static constexpr UINT FirstBandId = 0xEB00;

    // A toolbar child of parent with its buttons and images from toolbar resource resourceId and
    // the bitmap of the same ID; null when the resource or the window is missing.
    static HWND CreateSimpleToolBarCtrl(HWND parent, UINT resourceId, DWORD style, UINT id);

    // A rebar child of parent at (0, 0), 100 x 100; null when it refuses its (empty) bar
    // information, in which case it is destroyed again and the bars stay where they are.
    static HWND CreateSimpleReBarCtrl(HWND parent, DWORD style, UINT id);

    // Appends a band holding toolbar to rebar, its ID FirstBandId plus the bands already there, on
    // a new row when newRow; false when there is no rebar or it refuses the band. Buttons a narrow
    // band cuts off are hidden behind its chevron.
    static bool AddSimpleReBarBand(HWND rebar, HWND toolbar, bool newRow);

    // Turns button id of toolbar into the room for a combo box of that ID, widthInCharacters of
    // the GUI font wide with a list heightInLines lines high, and creates the box there; null when
    // the box cannot be created.
    HWND CreateToolbarComboBox(HWND toolbar, UINT id, int widthInCharacters, int heightInLines,
                               DWORD comboStyle);

    // The helper's share of the frame's messages: picking an item of one of its combo boxes hands
    // the keyboard focus back to frame and does nothing else.
    BOOL ProcessHelperMessage(HWND frame, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result);

  private:
    std::vector<HWND> comboBoxes_;
};
