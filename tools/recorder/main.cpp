// vxrecorder: a stand-in for the recorder. For the seconds given it writes into an existing store
// every interval, as the recorder does while processes start and end, and then prints one line
// of what its writes came to. A write that is late starts at once; the ones it missed are not
// made up.
//   vxrecorder STORE SECONDS [INTERVAL_MS (100) [BUSY_TIMEOUT_MS (0)]]
#include "RunWriter.h"
#include "WriteTally.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

namespace {

const char Usage[] = "usage: vxrecorder STORE SECONDS [INTERVAL_MS [BUSY_TIMEOUT_MS]]\n";

// A decimal count with nothing after it, at most a day's milliseconds.
bool ReadNumber(const char* text, int& number) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (end == text || *end != '\0' || text[0] == '-' || value > 86400000ul) {
        return false;
    }
    number = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 0;
    int interval = 100;
    int busyTimeout = 0;
    if (argc < 3 || argc > 5 || !ReadNumber(argv[2], seconds) ||
        (argc > 3 && (!ReadNumber(argv[3], interval) || interval == 0)) ||
        (argc > 4 && !ReadNumber(argv[4], busyTimeout))) {
        std::fputs(Usage, stderr);
        return 2;
    }
    try {
        RunWriter recorder(argv[1], busyTimeout);
        WriteTally tally;
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const Clock::time_point end = start + std::chrono::seconds(seconds);
        for (Clock::time_point due = start; due < end;) {
            std::this_thread::sleep_until(due);
            const std::chrono::duration<double> since = Clock::now() - start;
            tally.Add(recorder.WriteNext(since.count()));
            due = std::max(due + std::chrono::milliseconds(interval), Clock::now());
        }
        std::printf("%s\n", tally.Summary().c_str());
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vxrecorder: %s: %s\n", argv[1], failure.what());
        return 1;
    }
}
