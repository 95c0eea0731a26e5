#include "TraceLog.h"

#include "Identity.h"
#include "PathText.h"
#include "SqlErrorCapture.h"
#include "TimeText.h"

#include <boost/lexical_cast.hpp>

#include <fstream>
#include <mutex>

namespace {

// Records of different threads must reach the file whole; one lock around the short
// open-write-close keeps them apart without any state between records.
std::mutex traceFileLock;

// A failed local-time conversion must not cost the record: it is written with the text of an
// unset time in place of the stamp.
std::string TraceStamp() {
    try {
        return SimpleText(LocalTimeNow());
    } catch (const std::exception&) {
        return SimpleText(boost::posix_time::ptime());
    }
}

}  // namespace

std::filesystem::path TraceFile() {
    std::filesystem::path file = ProgramDirectoryPath();
    file += "VXTrace.txt";
    return file;
}

std::string TraceFilePath() {
    return TextOfPath(TraceFile());
}

// On Windows the stream opens the name in its wide form, in text mode: each "\n" reaches the file
// as CR LF.
void WriteTrace(const std::string& message, int line, const std::string& sourceFile) {
    const std::filesystem::path path = TraceFile();
    const std::string record = TraceStamp() + " " + boost::lexical_cast<std::string>(line) + " " +
                               sourceFile + " " + message + "\n";
    std::lock_guard<std::mutex> guard(traceFileLock);
    std::ofstream file(path, std::ios::out | std::ios::app);
    file << record;
}

void WriteSqlError(const char* engineMessage, int line, const std::string& sourceFile) {
    SqlErrorCapture::Note(engineMessage);
    WriteTrace(engineMessage ? engineMessage : "", line, sourceFile);
}
