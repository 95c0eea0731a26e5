// A line of progress on standard error for work that takes longer than a second, shown only to a
// person at a terminal and cleared when the work is done. The caller passes the time, so that a
// test moves it without sleeping.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

class ProgressLine {
  public:
    using Clock = std::chrono::steady_clock;

    // Nothing is ever written unless out is a terminal; the work began at started.
    ProgressLine(std::ostream& out, bool outIsTerminal, Clock::time_point started);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Shows text in place of the line shown before, once a second has passed since the start.
    void Show(const std::string& text, Clock::time_point now);

    // Clears the line, if one was shown. Also done when the line goes away.
    void Finish();

  private:
    std::ostream& out_;
    bool outIsTerminal_;
    Clock::time_point started_;
    std::string shown_;           // the text on the terminal's line now
    std::size_t lineLength_ = 0;  // the characters written on that line, spaces after the text too
};
