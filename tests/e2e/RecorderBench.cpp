// The recorder's writes beside Vexlog.exe on a big store under Wine: the stand-in recorder writes
// every 100 ms into a copy of the store for the seconds given, with no viewer, beside the viewer
// left alone and beside the viewer browsing, and a row of what the writes came to is printed for
// each. Not a test: scripts/bench wine runs it on the generated stores in both journal modes with
// busy timeouts of 0 and 100 ms.
//   e2e_recorder_bench STORE rollback|wal BUSY_TIMEOUT_MS SECONDS
#include "RecorderRig.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    const std::string journal = argc == 5 ? argv[2] : "";
    if (journal != "rollback" && journal != "wal") {
        std::fputs("usage: e2e_recorder_bench STORE rollback|wal BUSY_TIMEOUT_MS SECONDS\n",
                   stderr);
        return 2;
    }
    const RecorderSetting setting = {
        argv[1], journal == "wal" ? JournalMode::WriteAheadLog : JournalMode::Rollback,
        std::atoi(argv[3]), std::atoi(argv[4])};
    for (const ViewerUse use :
         {ViewerUse::None, ViewerUse::Idle, ViewerUse::UsedOnce, ViewerUse::Browsing}) {
        try {
            std::printf("%s\n", ResultRow(setting, use, RunRecorder(setting, use)).c_str());
        } catch (const std::exception& failure) {
            std::printf("%s  rig failed: %s\n", SettingText(setting, use).c_str(), failure.what());
        }
        std::fflush(stdout);
    }
    return 0;
}
