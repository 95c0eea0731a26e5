// Where the timeline tells the user something: the one line of the status bar. The shell owns the
// bar and implements this; the timeline only hands it the text.
#pragma once

#include <string>

class StatusLine {
  public:
    virtual ~StatusLine() = default;

    // Replaces the status bar's text; false when the window refused it (the caller reports the
    // system's error text). Any thread may call it.
    virtual bool SetStatusText(const std::string& text) = 0;
};
