/*
 * Builds toolbars and rebars from a toolbar resource. The resource is loaded and parsed into a
 * template. A toolbar window is created, sized from the template's image size and its own font,
 * then given its image strip and its buttons. A rebar is created on its own, and each toolbar is
 * appended to it as a band sized from that toolbar's button rectangles. A combo box takes the room
 * of a disabled button: it is created under the root frame, moved into the toolbar, centred
 * vertically and remembered, so that ProcessHelperMessage can recognise its selection changes.
 */
#include "ToolBarHelper.h"

#include "AppModule.h"
#include "VXQuery/geometry/Rect_win.h"
#include "VXQuery/geometry/ToolbarLayout.h"
#include "vxshared/GdiOwners_win.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

namespace {

// The logical height of the toolbar's font, or of the system font when it has none.
int FontHeightOf(HWND window) {
    // WM_GETFONT answers null when the control draws with the system font, which is why the stock
    // system font is used as the fallback.
    auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0));
    if (font == nullptr) {
        font = GetStockObject(SYSTEM_FONT);
    }
    LOGFONTA logFont = {};
    // Only lfHeight is read; if GetObjectA fails, the zeroed structure yields 0.
    GetObjectA(font, sizeof logFont, &logFont);
    return logFont.lfHeight;
}

TEXTMETRICA MeasureFont(HWND window, HGDIOBJ font) {
    TEXTMETRICA metrics = {};
    // The font is selected into a window DC only while it is measured; the selection is destroyed
    // before the DC because it is declared after it.
    const WindowDc dc(window);
    const ObjectSelection selection(dc.Get(), font);
    GetTextMetricsA(dc.Get(), &metrics);
    return metrics;
}

Rect ButtonRect(HWND toolbar, int index) {
    RECT rect = {};
    // On failure the zeroed rectangle is returned; otherwise it is in the toolbar's client
    // coordinates.
    SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    return FromWinRect(rect);
}

std::vector<Rect> ButtonRects(HWND toolbar) {
    std::vector<Rect> rects;
    // A count of 0 gives an empty vector, which AddSimpleReBarBand uses to leave out the chevron.
    const auto count = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        rects.push_back(ButtonRect(toolbar, index));
    }
    return rects;
}

std::vector<TBBUTTON> ButtonsOf(const ToolbarTemplate& toolbar) {
    std::vector<TBBUTTON> buttons;
    for (const ToolbarButtonPlan& plan : PlanToolbarButtons(toolbar.items)) {
        TBBUTTON button = {};
        button.iBitmap = plan.image;
        button.idCommand = plan.id;
        // Separators get no state and BTNS_SEP; every other plan becomes an enabled push button
        // with no label string.
        button.fsState = plan.separator ? 0 : TBSTATE_ENABLED;
        button.fsStyle = plan.separator ? BTNS_SEP : BTNS_BUTTON;
        button.iString = -1;
        buttons.push_back(button);
    }
    return buttons;
}

}  // namespace

std::optional<ToolbarTemplate> LoadToolbarResource(UINT resourceId) {
    const HINSTANCE instance = AppModule.GetResourceInstance();
    const LPCSTR toolbarType = MAKEINTRESOURCEA(241);
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(resourceId), toolbarType);
    // Each step runs only if the one before it succeeded, so any failure leaves bytes null and the
    // function answers nothing.
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return std::nullopt;
    }
    // The resource's size is passed along so that ReadToolbarTemplate can reject a resource that
    // is cut short.
    return ReadToolbarTemplate(static_cast<const unsigned char*>(bytes),
                               SizeofResource(instance, found));
}

HWND CToolBarHelper::CreateSimpleToolBarCtrl(HWND parent, UINT resourceId, DWORD style, UINT id) {
    const HINSTANCE instance = AppModule.GetResourceInstance();
    const std::optional<ToolbarTemplate> resource = LoadToolbarResource(resourceId);
    if (!resource) {
        return nullptr;
    }
    HWND toolbar =
        CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, style, 0, 0, 100, 100, parent,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
    if (toolbar == nullptr) {
        return nullptr;
    }
    // The control must know the TBBUTTON size before any buttons are added to it.
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The images are cut out of the strip at the bitmap size, so it is set before they are added.
    const PixelSize bitmap =
        ToolbarBitmapSize(resource->imageWidth, resource->imageHeight, FontHeightOf(toolbar));
    // The button size is derived from the bitmap size, and both are sent before TB_ADDBITMAP.
    const PixelSize button = ToolbarButtonSize(bitmap);
    SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(bitmap.cx, bitmap.cy));
    SendMessageA(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
    // A strip of 16 colours or fewer is added as the bitmap resource itself.
    TBADDBITMAP images = {instance, resourceId};
    // wParam is the number of images in the strip, counted from the template's items; the bitmap
    // is named by the same instance and resource ID as the template.
    SendMessageA(toolbar, TB_ADDBITMAP, ImageCount(resource->items),
                 reinterpret_cast<LPARAM>(&images));
    std::vector<TBBUTTON> buttons = ButtonsOf(*resource);
    // The vector outlives the call because SendMessageA does not return until the control has
    // copied the buttons.
    SendMessageA(toolbar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    return toolbar;
}

HWND CToolBarHelper::CreateSimpleReBarCtrl(HWND parent, DWORD style, UINT id) {
    HWND rebar = CreateWindowExA(0, REBARCLASSNAMEA, nullptr, style, 0, 0, 100, 100, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                 AppModule.GetModuleInstance(), nullptr);
    if (rebar == nullptr) {
        return nullptr;
    }
    // An empty bar information structure (mask 0, no image list) is still sent; if it is refused,
    // the window is destroyed so that no half-made rebar remains.
    REBARINFO info = {sizeof info, 0, nullptr};
    if (!SendMessageA(rebar, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info))) {
        DestroyWindow(rebar);
        return nullptr;
    }
    return rebar;
}

bool CToolBarHelper::AddSimpleReBarBand(HWND rebar, HWND toolbar, bool newRow) {
    if (rebar == nullptr || toolbar == nullptr) {
        return false;
    }
    // Band sizes come from the button rectangles, so the toolbar's buttons must already be added.
    const std::vector<Rect> buttons = ButtonRects(toolbar);
    const BandSize size = BandSizeOf(buttons);
    REBARBANDINFOA band = {};
    band.cbSize = sizeof band;
    band.fMask =
        RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_ID | RBBIM_SIZE | RBBIM_IDEALSIZE;
    band.fStyle =
        RBBS_CHILDEDGE | (buttons.empty() ? 0 : RBBS_USECHEVRON) | (newRow ? RBBS_BREAK : 0);
    band.hwndChild = toolbar;
    // The ID counts the bands present before the insert: with two bands already there, the new one
    // gets FirstBandId + 2.
    band.wID = FirstBandId + static_cast<UINT>(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
    // cx and cxIdeal are both the full width, so the chevron appears once the band is made
    // narrower than that.
    band.cx = size.width;
    band.cxIdeal = size.width;
    band.cxMinChild = size.minWidth;
    band.cyMinChild = size.minHeight;
    // An index of -1 appends the band at the end.
    if (!SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(&band))) {
        return false;
    }
    // This is set only after a successful insert, and the existing extended styles are kept.
    const LRESULT extended = SendMessageA(toolbar, TB_GETEXTENDEDSTYLE, 0, 0);
    SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, extended | TBSTYLE_EX_HIDECLIPPEDBUTTONS);
    return true;
}

HWND CToolBarHelper::CreateToolbarComboBox(HWND toolbar, UINT id, int widthInCharacters,
                                           int heightInLines, DWORD comboStyle) {
    HWND frame = GetAncestor(toolbar, GA_ROOT);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    // The metrics are taken with DEFAULT_GUI_FONT selected, the same font the box is given later,
    // so the widths match.
    const TEXTMETRICA metrics = MeasureFont(frame, font);

    // The button keeps the box's room; disabled, it can neither be pressed nor show its image.
    TBBUTTONINFOA room = {};
    room.cbSize = sizeof room;
    room.dwMask = TBIF_STATE | TBIF_STYLE | TBIF_SIZE;
    room.fsState = 0;
    room.fsStyle = BTNS_SHOWTEXT;
    // The width is truncated to a WORD for the cx field.
    room.cx = static_cast<WORD>(ComboButtonWidth(widthInCharacters, metrics.tmAveCharWidth));
    SendMessageA(toolbar, TB_SETBUTTONINFOA, id, reinterpret_cast<LPARAM>(&room));

    // TB_GETITEMRECT takes an index rather than a command ID, and the rectangle it returns already
    // has the new width.
    const auto index = static_cast<int>(SendMessageA(toolbar, TB_COMMANDTOINDEX, id, 0));
    // A list line is the font height plus its external leading.
    const Rect rect = ComboCreationRect(ButtonRect(toolbar, index), heightInLines,
                                        metrics.tmHeight + metrics.tmExternalLeading);
    // The box takes the button's command ID, and it is created at the rectangle computed from the
    // toolbar before it is reparented into the toolbar.
    HWND box = CreateWindowExA(
        0, "COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | comboStyle,
        rect.left, rect.top, rect.Width(), rect.Height(), frame,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AppModule.GetModuleInstance(), nullptr);
    if (box == nullptr) {
        return nullptr;
    }
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SetParent(box, toolbar);

    RECT client = {};
    GetClientRect(toolbar, &client);
    RECT boxRect = {};
    GetWindowRect(box, &boxRect);
    // The screen rectangle is mapped as two points into toolbar client coordinates, so the offset
    // is measured against the toolbar's own client height.
    MapWindowPoints(nullptr, toolbar, reinterpret_cast<POINT*>(&boxRect), 2);
    const int offset =
        ComboCentringOffset(client.bottom - client.top, boxRect.bottom - boxRect.top);
    // Only moved: a new height would change how far the list drops.
    SetWindowPos(box, nullptr, boxRect.left, boxRect.top + offset, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Only boxes that were created are recorded, and ProcessHelperMessage matches against this
    // list.
    comboBoxes_.push_back(box);
    return box;
}

BOOL CToolBarHelper::ProcessHelperMessage(HWND frame, UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT& result) {
    // For a control's WM_COMMAND, lParam is the sending control's handle.
    const auto from = reinterpret_cast<HWND>(lParam);
    if (message != WM_COMMAND || HIWORD(wParam) != CBN_SELCHANGE ||
        std::find(comboBoxes_.begin(), comboBoxes_.end(), from) == comboBoxes_.end()) {
        // Any other message or sender is left unhandled for the frame.
        return FALSE;
    }
    SetFocus(frame);
    result = 0;
    return TRUE;
}
