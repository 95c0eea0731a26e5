// How much memory Vexlog.exe takes on a big store under Wine: its private bytes just after
// start-up, once the run index has read the store, after a typed jump to the middle of the store
// and after a month drill-down there; how long that drill-down takes to reach the date box; and
// how long a window of four days at 300 seconds per pixel takes to load, page after page. Not a
// test: scripts/bench wine runs it on the generated stores.
//   e2e_memory_bench STORE_FOLDER   (holds vx.db; Vexlog.exe is copied beside it)
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/StoreBuilder.h"

#include <psapi.h>

#include <cstdio>
#include <string>

namespace {

double PrivateMegabytes(DWORD processId) {
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    CloseHandle(process);
    // The commit charge, which is what Windows counts as private bytes; Wine leaves PrivateUsage
    // at 0 and fills this one.
    return static_cast<double>(counters.PagefileUsage) / 1e6;
}

// Waits until the private bytes have not moved for two seconds (at most a minute).
double SettledMegabytes(DWORD processId) {
    double last = PrivateMegabytes(processId);
    for (int still = 0, round = 0; still < 4 && round < 120; ++round) {
        Sleep(500);
        const double now = PrivateMegabytes(processId);
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: e2e_memory_bench STORE_FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::string middle;
    {
        StoreBuilder store((folder / "vx.db").string());
        middle = store.QueryText(
            "SELECT DATETIME(CreationTime) FROM Process WHERE ID=(SELECT MAX(ID)/2 FROM "
            "Process);");
    }
    // A copy left by an earlier run is not replaced under Wine.
    std::filesystem::remove(folder / "Vexlog.exe");
    VexlogSession vexlog(folder);
    if (vexlog.Frame() == nullptr) {
        std::fputs("e2e_memory_bench: Vexlog.exe did not start\n", stderr);
        return 1;
    }
    const DWORD id = vexlog.ProcessId();
    const double started = PrivateMegabytes(id);
    const double indexed = SettledMegabytes(id);

    vexlog.TypeIntoDateBox(middle.substr(0, 16));
    vexlog.PostCommand(ID_QUERY);
    WaitFor([&] { return vexlog.StatusText().rfind("Queried at ", 0) == 0; }, 60000);
    const double loaded = SettledMegabytes(id);

    vexlog.TypeIntoDateBox(middle.substr(0, 7));
    const DWORD asked = GetTickCount();
    vexlog.PostCommand(ID_QUERY);
    WaitFor([&] { return !vexlog.DateBoxList().empty(); }, 60000);
    const DWORD listed = GetTickCount() - asked;
    const double drilled = SettledMegabytes(id);

    std::printf(
        "private bytes (MB): start-up %.1f, index read %.1f, after load %.1f, "
        "after drill-down %.1f\n",
        started, indexed, loaded, drilled);
    std::printf("growth from start-up: %.1f MB (of which the index %.1f MB)\n", drilled - started,
                indexed - started);
    std::printf("month drill-down %s: list in %lu ms\n", middle.substr(0, 7).c_str(),
                static_cast<unsigned long>(listed));

    for (int level = 0; level < 7; ++level) {
        vexlog.ClearStatus();
        vexlog.PostCommand(ID_ZOOM_OUT);
        WaitFor([&] { return vexlog.StatusText().rfind("Queried at ", 0) == 0; }, 60000);
    }
    std::printf("four days at 300 s per pixel (%s), loaded page after page:",
                vexlog.StatusText().c_str());
    for (const WORD page : {ID_RIGHT, ID_RIGHT, ID_LEFT, ID_LEFT, ID_LEFT}) {
        vexlog.ClearStatus();
        const DWORD paged = GetTickCount();
        vexlog.PostCommand(page);
        WaitFor([&] { return vexlog.StatusText().rfind("Queried at ", 0) == 0; }, 60000);
        std::printf(" %lu ms", static_cast<unsigned long>(GetTickCount() - paged));
    }
    std::printf("\n");
    return 0;
}
