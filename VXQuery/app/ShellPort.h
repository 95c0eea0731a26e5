// What the platform-free parts of the program need from the windows, as one narrow interface: the
// main frame implements it, tests implement it with a recording fake.
#pragma once

#include <string>

class ShellPort {
  public:
    virtual ~ShellPort() = default;

    // Replaces the status bar's text; false when the window refused it (the caller reports the
    // system's error text).
    virtual bool SetStatusText(const std::string& text) = 0;
};
