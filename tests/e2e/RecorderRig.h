// The recorder beside the viewer: the stand-in recorder (vxrecorder.exe) writes into a copy of a
// store for some seconds, alone, beside Vexlog.exe left alone, or beside Vexlog.exe while a person
// drills down and pages once a second, and the rig reads what its writes came to. Shared by the
// end-to-end test and the benchmark.
#pragma once

#include <filesystem>
#include <string>

enum class JournalMode { Rollback, WriteAheadLog };
// Idle: started and left alone. UsedOnce: one drill-down answered before the recorder starts, so
// that the viewer keeps its index up, then left alone. Browsing: a step a second.
enum class ViewerUse { None, Idle, UsedOnce, Browsing };

struct RecorderSetting {
    std::filesystem::path store;  // the store to copy; it is never changed
    JournalMode journal = JournalMode::Rollback;
    int busyTimeoutMilliseconds = 0;
    int seconds = 0;
};

struct RecorderResult {
    int writes = 0;
    int failed = 0;
    int longestMilliseconds = 0;
    std::string failures;         // the engine's texts with their counts, as the stand-in gave them
    int viewerActions = 0;        // drill-downs and loads asked while browsing,
    int viewerAnswers = 0;        // and how many of them the viewer answered within their second
    int traceRecords = 0;         // the viewer's trace records: the reads of its own that failed
    double viewerCpuPercent = 0;  // the share of a core the viewer took while the recorder wrote
};

// The setting and the use, as a row of a table begins.
std::string SettingText(const RecorderSetting& setting, ViewerUse use);
// One row of a table: the setting and use, then the result.
std::string ResultRow(const RecorderSetting& setting, ViewerUse use, const RecorderResult& result);

// Copies the store into a scratch folder, puts the copy in the journal mode, starts Vexlog.exe
// there unless the use is None, and runs the stand-in recorder on the copy for the seconds, every
// 100 ms with the busy timeout; then closes the viewer. Throws std::runtime_error when the rig
// itself fails (no viewer, no summary from the stand-in).
RecorderResult RunRecorder(const RecorderSetting& setting, ViewerUse use);
