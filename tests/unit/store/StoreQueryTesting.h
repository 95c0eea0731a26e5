// What the store query tests share: times written as people read them, the IDs a filter selects,
// and the trace records without their stamp and line number.
#pragma once

#include "support/TestEnvironment.h"
#include "vxshared/StoreConnection.h"
#include "VXQuery/store/PeriodCounts.h"
#include "VXQuery/store/SpanRuns.h"
#include "vxshared/TimeText.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <optional>
#include <string>
#include <vector>

inline Time At(const char* text) {
    return boost::posix_time::time_from_string(text);
}

// The Process IDs that "SELECT ID FROM Process" + filter selects, ascending.
inline std::vector<int> SelectedIds(const std::string& filter) {
    StoreConnection store(TestStore());
    StoreStatement query(store, "SELECT ID FROM Process" + filter + " ORDER BY ID;", __LINE__,
                         "test");
    std::vector<int> ids;
    while (query.Step()) {
        ids.push_back(query.ColumnInt(0));
    }
    return ids;
}

// Each trace record as "module message": the stamp's date, time and the line number dropped.
inline std::vector<std::string> TraceMessages() {
    std::vector<std::string> messages;
    for (const std::string& line : TraceLines()) {
        std::size_t at = 0;
        for (int field = 0; field < 3 && at != std::string::npos; ++field) {
            at = line.find(' ', at);
            at = at == std::string::npos ? at : at + 1;
        }
        messages.push_back(at == std::string::npos ? line : line.substr(at));
    }
    return messages;
}

// Each trace record as "line module message": the stamp's date and time dropped.
inline std::vector<std::string> TraceRecordsWithoutStamps() {
    std::vector<std::string> records;
    for (const std::string& line : TraceLines()) {
        const std::size_t date = line.find(' ');
        const std::size_t time = date == std::string::npos ? date : line.find(' ', date + 1);
        records.push_back(time == std::string::npos ? line : line.substr(time + 1));
    }
    return records;
}

// A run of a span as one line: "ID start - end crc C user U path P" ("none" for what it lacks).
inline std::string Describe(const SpanRun& run) {
    return std::to_string(run.id) + " " + SimpleText(run.start) + " - " + SimpleText(run.end) +
           " crc " + (run.crc ? std::to_string(*run.crc) : "none") + " user " +
           run.user.value_or("none") + " path " + run.path;
}

inline std::vector<std::string> Describe(const std::vector<SpanRun>& runs) {
    std::vector<std::string> described;
    for (const SpanRun& run : runs) {
        described.push_back(Describe(run));
    }
    return described;
}

// The figures of periods, one "runs HH:MM:SS" each; nothing for no figures at all.
inline std::vector<std::string> DescribeCounts(
    const std::optional<std::vector<PeriodCount>>& counts) {
    std::vector<std::string> described;
    for (const PeriodCount& count : counts.value_or(std::vector<PeriodCount>{})) {
        described.push_back(std::to_string(count.runs) + " " +
                            boost::posix_time::to_simple_string(count.inside));
    }
    return described;
}
