// Reading runs into memory and answering from them, ending every answer in the engine.
#include "RunSnapshot.h"

#include "vxshared/StoreConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

// Rows the engine decides on every answer (times that are not numbers, or out of the spans'
// range). Past this many nothing is held at all.
constexpr std::size_t OddRowLimit = 10000;
// Rows one answer may hand to the engine; past this many the caller runs the literal statement.
constexpr std::size_t CandidateLimit = 50000;

bool SameName(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && std::equal(a.begin(), a.end(), b, [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsNumber(int type) {
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

std::vector<std::string> ColumnsOfProcess(sqlite3* connection) {
    std::vector<std::string> columns;
    StoreStatement info(connection, "PRAGMA table_info(Process);");
    while (info.Step()) {
        columns.push_back(info.ColumnText(1) ? info.ColumnText(1) : "");
    }
    return columns;
}

bool Names(const std::vector<std::string>& columns, const char* name) {
    return std::any_of(columns.begin(), columns.end(),
                       [name](const std::string& column) { return SameName(column, name); });
}

}  // namespace

// The rowid is read by the first of the engine's three names that is not also a column of its own.
bool RunSnapshot::Read(sqlite3* connection, const std::string& where) {
    Clear();
    const std::vector<std::string> columns = ColumnsOfProcess(connection);
    for (const char* name : {"_rowid_", "rowid", "oid"}) {
        if (!Names(columns, name)) {
            rowid_ = name;
            break;
        }
    }
    if (rowid_.empty() || !Names(columns, "ID") || !ReadRows(connection, where)) {
        Clear();
        return false;
    }
    return true;
}

// Runs without an end are left out: the range filter never selects them, and the window load
// skips them without a word.
bool RunSnapshot::ReadRows(sqlite3* connection, const std::string& where) {
    StoreStatement rows(
        connection, "SELECT " + rowid_ + ",CreationTime,Destruction FROM Process" + where + ";");
    bool based = false;
    while (rows.Step()) {
        sqlite3_stmt* row = rows.Handle();
        const int endType = sqlite3_column_type(row, 2);
        if (endType == SQLITE_NULL) {
            continue;
        }
        const std::int64_t id = sqlite3_column_int64(row, 0);
        const bool numbers = IsNumber(sqlite3_column_type(row, 1)) && IsNumber(endType);
        if (numbers && !based) {
            spans_ = RunSpans(std::floor(sqlite3_column_double(row, 1)));
            based = true;
        }
        if (!numbers ||
            !spans_.Add(id, sqlite3_column_double(row, 1), sqlite3_column_double(row, 2))) {
            odd_.push_back(id);
            if (odd_.size() > OddRowLimit) {
                return false;
            }
        }
    }
    spans_.Finish();
    return rows.Prepared() && rows.LastStepResult() == SQLITE_DONE;
}

void RunSnapshot::Clear() {
    rowid_.clear();
    spans_ = RunSpans();
    odd_ = {};
}

std::optional<bool> RunSnapshot::HoldsRun(sqlite3* connection, double start, double end,
                                          const std::string& condition) const {
    const std::int64_t from = spans_.SecondOf(start);
    const std::int64_t to = spans_.SecondOf(end);
    bool certain = false;
    std::vector<std::int64_t> candidates = odd_;
    spans_.ForEachNear(from, to, [&](const SpanRow& row) {
        const SpanMatch match = RunSpans::MatchOf(row, from, to);
        if (match == SpanMatch::Possible) {
            candidates.push_back(row.rowid);
        }
        certain = match == SpanMatch::Certain;
        return !certain && candidates.size() <= CandidateLimit;
    });
    if (certain) {
        return true;
    }
    if (candidates.empty()) {
        return false;
    }
    if (candidates.size() > CandidateLimit) {
        return std::nullopt;
    }
    StoreStatement probe(connection, "SELECT 1 FROM Process WHERE " + RowIdList(candidates) +
                                         " AND " + condition + " LIMIT 1;");
    if (probe.Step()) {
        return true;
    }
    return probe.LastStepResult() == SQLITE_DONE ? std::optional<bool>(false) : std::nullopt;
}

std::optional<std::vector<std::int64_t>> RunSnapshot::WindowCandidates(double start,
                                                                       double end) const {
    const std::int64_t from = spans_.SecondOf(start);
    const std::int64_t to = spans_.SecondOf(end);
    std::vector<std::int64_t> candidates = odd_;
    spans_.ForEachNear(from, to, [&](const SpanRow& row) {
        if (RunSpans::MatchOf(row, from, to) != SpanMatch::None) {
            candidates.push_back(row.rowid);
        }
        return candidates.size() <= CandidateLimit;
    });
    if (candidates.size() > CandidateLimit) {
        return std::nullopt;
    }
    std::sort(candidates.begin(), candidates.end());
    return candidates;
}

std::string RunSnapshot::RowIdList(const std::vector<std::int64_t>& rows) const {
    std::string list = rowid_ + " IN (";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        list += (i == 0 ? "" : ",") + std::to_string(rows[i]);
    }
    return list + ")";
}
