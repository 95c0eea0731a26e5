// The status text of the commands and workers, reported when the status bar refuses it.
#include "ShellPort.h"

#include "vxshared/TraceLog.h"

void ShowStatus(StatusLine& status, const std::string& text) {
    if (!status.SetStatusText(text)) {
        WriteTrace(LastErrorText(), __LINE__, "Control");
    }
}
