#include "RecorderRig.h"

#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int IntervalMilliseconds = 100;
constexpr DWORD BrowseStepMilliseconds = 1000;

struct CloseHandleDeleter {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, CloseHandleDeleter>;

// vxrecorder.exe running on a store, its output read through a pipe.
class StandInRecorder {
  public:
    StandInRecorder(const fs::path& store, const RecorderSetting& setting) {
        SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
            throw std::runtime_error("no pipe for vxrecorder.exe");
        }
        output_.reset(readEnd);
        const OwnedHandle childEnd(writeEnd);
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

        const std::string program = (DriverFolder() / "vxrecorder.exe").string();
        std::string commandLine = "\"" + program + "\" \"" + store.string() + "\" " +
                                  std::to_string(setting.seconds) + " " +
                                  std::to_string(IntervalMilliseconds) + " " +
                                  std::to_string(setting.busyTimeoutMilliseconds);
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        PROCESS_INFORMATION started = {};
        if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                            CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)) {
            throw std::runtime_error("vxrecorder.exe could not be started: error " +
                                     std::to_string(GetLastError()));
        }
        CloseHandle(started.hThread);
        process_.reset(started.hProcess);
        timeLimit_ = static_cast<DWORD>(setting.seconds) * 1000 + 60000;
    }

    ~StandInRecorder() {
        if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.get(), 99);
            WaitForSingleObject(process_.get(), 5000);
        }
    }

    bool Running() const { return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

    // Everything it printed, once it has ended; throws when it runs far past its seconds.
    std::string Output() const {
        if (WaitForSingleObject(process_.get(), timeLimit_) != WAIT_OBJECT_0) {
            throw std::runtime_error("vxrecorder.exe did not end");
        }
        std::string text;
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(output_.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
            text.append(buffer, read);
        }
        return text;
    }

  private:
    OwnedHandle output_;
    OwnedHandle process_;
    DWORD timeLimit_ = 0;
};

// One thing a person browsing does: types into the date box (unless typed is empty) and presses a
// button. The answer is a list of periods whose texts have that length, or for a load (length 0)
// the status "Queried at ".
struct BrowseStep {
    std::string typed;
    WORD command;
    std::size_t periodLength;
};

// From the year down to the hours of the day of a run in the middle of the store, a typed jump to
// that hour, and a page forward and back.
std::vector<BrowseStep> BrowseSteps(const std::string& middle) {
    return {{middle.substr(0, 4), ID_QUERY, 7},
            {middle.substr(0, 7), ID_QUERY, 10},
            {middle.substr(0, 10), ID_QUERY, 16},
            {middle.substr(0, 16), ID_QUERY, 0},
            {"", ID_RIGHT, 0},
            {"", ID_LEFT, 0}};
}

bool ListAnswers(const VexlogSession& vexlog, const BrowseStep& step) {
    const std::vector<std::string> periods = vexlog.DateBoxList();
    for (const std::string& period : periods) {
        if (period.size() != step.periodLength || period.rfind(step.typed, 0) != 0) {
            return false;
        }
    }
    return !periods.empty();
}

// Takes the step and waits until the viewer answers it, within milliseconds.
bool TakeStep(const VexlogSession& vexlog, const BrowseStep& step, DWORD milliseconds) {
    // A page that found no runs says so in a box, which would hold up every later step.
    if (HWND box = vexlog.WaitForDialog(0)) {
        PressButton(box, IDOK);
        WaitUntilGone(box);
    }
    if (!step.typed.empty()) {
        vexlog.TypeIntoDateBox(step.typed);
    }
    if (step.periodLength == 0) {
        vexlog.ClearStatus();
    }
    vexlog.PostCommand(step.command);
    return WaitFor(
        [&] {
            return step.periodLength > 0 ? ListAnswers(vexlog, step)
                                         : vexlog.StatusText().rfind("Queried at ", 0) == 0;
        },
        milliseconds);
}

// Browses once a second, step after step, until the recorder has ended. A step that takes longer
// than its second delays the next one; none is made up.
void Browse(const VexlogSession& vexlog, const std::string& middle, const StandInRecorder& recorder,
            RecorderResult& result) {
    const std::vector<BrowseStep> steps = BrowseSteps(middle);
    for (std::size_t index = 0; recorder.Running(); ++index) {
        const DWORD begun = GetTickCount();
        ++result.viewerActions;
        if (TakeStep(vexlog, steps[index % steps.size()], BrowseStepMilliseconds)) {
            ++result.viewerAnswers;
        }
        while (recorder.Running() && GetTickCount() - begun < BrowseStepMilliseconds) {
            Sleep(20);
        }
    }
}

// Copies the store into folder as vx.db in the journal mode; returns the creation time of the
// run in the middle of it.
std::string PrepareCopy(const RecorderSetting& setting, const fs::path& folder) {
    const fs::path copy = folder / "vx.db";
    fs::copy_file(setting.store, copy);
    StoreBuilder store(copy.string());
    const std::string mode = setting.journal == JournalMode::WriteAheadLog ? "wal" : "delete";
    if (store.QueryText("PRAGMA journal_mode=" + mode + ";") != mode) {
        throw std::runtime_error("the copy's journal mode could not be set to " + mode);
    }
    const std::string middle = store.QueryText(
        "SELECT DATETIME(CreationTime) FROM Process WHERE rowid=(SELECT MAX(rowid)/2 FROM "
        "Process);");
    if (middle.size() != 19) {
        throw std::runtime_error("the store has no run in its middle");
    }
    return middle;
}

int NonEmptyLines(const fs::path& file) {
    std::ifstream lines(file);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += line.find_first_not_of("\r") != std::string::npos ? 1 : 0;
    }
    return count;
}

void ReadSummary(const std::string& output, RecorderResult& result) {
    int consumed = 0;
    if (std::sscanf(output.c_str(), "writes %d failed %d longest_ms %d%n", &result.writes,
                    &result.failed, &result.longestMilliseconds, &consumed) != 3) {
        throw std::runtime_error("vxrecorder.exe said: " + output);
    }
    result.failures = output.substr(static_cast<std::size_t>(consumed));
    result.failures.erase(0, result.failures.find_first_not_of(' '));
    result.failures.erase(result.failures.find_last_not_of("\r\n") + 1);
}

// The processor time a process has taken so far, in seconds.
double CpuSeconds(DWORD processId) {
    const OwnedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    FILETIME created, exited, kernel, user;
    if (!process || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) {
        return 0;
    }
    const auto seconds = [](const FILETIME& time) {
        return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) |
                                   time.dwLowDateTime) /
               1e7;
    };
    return seconds(kernel) + seconds(user);
}

const char* JournalName(JournalMode mode) {
    return mode == JournalMode::WriteAheadLog ? "wal" : "rollback";
}

const char* UseName(ViewerUse use) {
    switch (use) {
        case ViewerUse::None:
            return "no viewer";
        case ViewerUse::Idle:
            return "viewer idle";
        case ViewerUse::UsedOnce:
            return "viewer used";
        case ViewerUse::Browsing:
            return "viewer browsing";
    }
    return "";
}

}  // namespace

std::string SettingText(const RecorderSetting& setting, ViewerUse use) {
    char text[128];
    std::snprintf(text, sizeof text, "%-8s timeout %4d ms  %-15s", JournalName(setting.journal),
                  setting.busyTimeoutMilliseconds, UseName(use));
    return text;
}

std::string ResultRow(const RecorderSetting& setting, ViewerUse use, const RecorderResult& result) {
    char counts[256];
    std::snprintf(counts, sizeof counts, "  writes %4d  failed %4d  longest %5d ms", result.writes,
                  result.failed, result.longestMilliseconds);
    std::string row = SettingText(setting, use) + counts;
    if (use != ViewerUse::None) {
        char cpu[32];
        std::snprintf(cpu, sizeof cpu, "  cpu %.2f%%", result.viewerCpuPercent);
        row += cpu + std::string("  viewer trace records ") + std::to_string(result.traceRecords);
    }
    if (use == ViewerUse::Browsing) {
        row += ", answered " + std::to_string(result.viewerAnswers) + " of " +
               std::to_string(result.viewerActions);
    }
    return result.failures.empty() ? row : row + "  " + result.failures;
}

RecorderResult RunRecorder(const RecorderSetting& setting, ViewerUse use) {
    ScratchFolder folder;
    const std::string middle = PrepareCopy(setting, folder.Path());
    std::unique_ptr<VexlogSession> vexlog;
    if (use != ViewerUse::None) {
        vexlog = std::make_unique<VexlogSession>(folder.Path());
        if (vexlog->Frame() == nullptr) {
            throw std::runtime_error("Vexlog.exe did not start");
        }
    }
    // The first drill-down reads the store into the index, which takes seconds on the biggest.
    if (use == ViewerUse::UsedOnce && !TakeStep(*vexlog, BrowseSteps(middle).front(), 120000)) {
        throw std::runtime_error("Vexlog.exe did not answer a drill-down");
    }
    RecorderResult result;
    const double cpuBefore = vexlog ? CpuSeconds(vexlog->ProcessId()) : 0;
    const ULONGLONG begun = GetTickCount64();
    {
        const StandInRecorder recorder(folder.Path() / "vx.db", setting);
        if (use == ViewerUse::Browsing) {
            Browse(*vexlog, middle, recorder, result);
        }
        ReadSummary(recorder.Output(), result);
    }
    if (vexlog) {
        const double elapsed = static_cast<double>(GetTickCount64() - begun) / 1000;
        result.viewerCpuPercent = (CpuSeconds(vexlog->ProcessId()) - cpuBefore) / elapsed * 100;
    }
    if (vexlog) {
        vexlog->Post(WM_CLOSE);
        vexlog->WaitForExit();
        vexlog.reset();
        result.traceRecords = NonEmptyLines(folder.Path() / "VXTrace.txt");
    }
    return result;
}
