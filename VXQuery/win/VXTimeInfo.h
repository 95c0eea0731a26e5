// The details panel: the lower pane of the splitter. It always shows the minute ruler of the window
// on show and, while a run is selected, the icon and the details that the last "View Process..."
// built; it scrolls over them on its own.
#pragma once

#include "VXQuery/timeline/DetailsPanel.h"
#include "VXQuery/geometry/PixelSize.h"
#include "VXQuery/timeline/TimelineSession.h"
#include "kit/ScrollWindowImpl.h"

#include <windows.h>

#include <optional>

class VXTimeInfo : public CScrollWindowImpl {
  public:
    // The timeline the panel reads; it must outlive the panel.
    explicit VXTimeInfo(const TimelineSession& shown);

    HWND Create(HWND parent);

    // The details the panel shows; "View Process..." rebuilds them.
    DetailsPanel& Panel() { return panel_; }
    // Back to the origin without a redraw, then the scrollable size with a redraw.
    void ApplyScrollSize(const PixelSize& size);

  protected:
    void DoPaint(HDC dc) override;
    void DidPaint() override;

  private:
    const TimelineSession& shown_;
    DetailsPanel panel_;
    std::optional<PixelSize> sizeAfterPaint_;
};
