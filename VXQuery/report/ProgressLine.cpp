// Progress is written over itself with a carriage return, and blanked out the same way.
#include "ProgressLine.h"

#include <algorithm>
#include <ostream>

ProgressLine::ProgressLine(std::ostream& out, bool outIsTerminal, Clock::time_point started)
    : out_(out), outIsTerminal_(outIsTerminal), started_(started) {}

ProgressLine::~ProgressLine() {
    Finish();
}

void ProgressLine::Show(const std::string& text, Clock::time_point now) {
    if (!outIsTerminal_ || now - started_ < std::chrono::seconds(1) || text == shown_) {
        return;
    }
    // Spaces cover what is left of a longer text shown before.
    lineLength_ = std::max(lineLength_, text.size());
    out_ << '\r' << text << std::string(lineLength_ - text.size(), ' ') << std::flush;
    shown_ = text;
}

void ProgressLine::Finish() {
    if (lineLength_ == 0) {
        return;
    }
    out_ << '\r' << std::string(lineLength_, ' ') << '\r' << std::flush;
    shown_.clear();
    lineLength_ = 0;
}
