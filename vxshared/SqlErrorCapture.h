// Whether a thread's statements failed, for a caller that must tell a failed read from an empty
// answer (a report's exit status): every failure goes to the trace log as before, and while a
// capture lives on a thread it also keeps the engine's first text.
#pragma once

#include <optional>
#include <string>

class SqlErrorCapture {
  public:
    SqlErrorCapture();
    // The capture it replaced on its thread, if any, captures again.
    ~SqlErrorCapture();
    SqlErrorCapture(const SqlErrorCapture&) = delete;
    SqlErrorCapture& operator=(const SqlErrorCapture&) = delete;

    // The engine's text of the first failure written on this thread since the capture began.
    const std::optional<std::string>& First() const { return first_; }

    // Called by WriteSqlError on the thread that writes the record.
    static void Note(const char* engineMessage);

  private:
    SqlErrorCapture* outer_;
    std::optional<std::string> first_;
};
