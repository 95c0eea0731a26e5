// The loaded window's runs as rows of text that a list shows, sorts and copies: one row a run, in
// creation order until the user sorts by a column. Interface thread.
#pragma once

#include "VXQuery/timeline/TimelineLayout.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class RunColumn { Start, End, Duration, File, Product, User, Path };
inline constexpr int RunColumnCount = 7;

// "Start", "End", "Duration", "File", "Product", "User", "Path".
const char* RunColumnTitle(RunColumn column);

class RunList {
  public:
    // The rows become the runs of layout with what it knows of their executables, users unknown;
    // the sort stays. Read only while the timeline is ready. Each rebuild starts a new
    // generation, so that users read for an earlier one are refused.
    void Rebuild(const TimelineLayout& layout);
    // The users of the rows, read for generation; ignored when a rebuild came since.
    void SetUsers(unsigned generation, std::map<std::int32_t, std::string> users);
    unsigned Generation() const { return generation_; }

    // Sorts by column, ascending; the column sorted by already turns its order round. Equal cells
    // keep creation order in either direction. Times and durations sort by value, with the ones
    // the store gave unreadably after every readable one, the texts by their bytes.
    void SortBy(RunColumn column);
    std::optional<RunColumn> SortColumn() const { return sortColumn_; }
    bool Descending() const { return descending_; }

    std::size_t Size() const { return order_.size(); }
    // The text of the row at position row (as shown, sorted) and column: times as
    // "2013-04-29 10:05:00" and durations as "00:12:30", empty when the store gave a time that
    // cannot be read; the file is the path's last part.
    std::string Cell(std::size_t row, RunColumn column) const;
    std::int32_t RunAt(std::size_t row) const;
    // The position of the run's row, if it has one.
    std::optional<std::size_t> RowOf(std::int32_t runId) const;
    // The runs in creation order.
    std::vector<std::int32_t> RunIds() const;

    // The header line and the rows at positions rows, their cells separated by tabs, each line
    // ended by "\r\n" as the clipboard's text is, for a spreadsheet to paste: a cell holding a
    // tab, a quote or a line break is quoted, and a text from outside the program that would start
    // a formula (=, +, - or @, after any blanks) begins with an apostrophe, so that it pastes as
    // the text it is.
    std::string CopyText(const std::vector<std::size_t>& rows) const;

  private:
    struct Run {
        std::int32_t id = 0;
        Time start;
        Time end;
        std::string product;
        std::string path;
    };

    std::string CellOf(const Run& run, RunColumn column) const;
    void Sort();

    std::vector<Run> runs_;                           // creation order, ties by ID
    std::vector<std::size_t> order_;                  // position -> index into runs_
    std::map<std::int32_t, std::size_t> positionOf_;  // run ID -> position
    std::map<std::int32_t, std::string> users_;
    std::optional<RunColumn> sortColumn_;
    bool descending_ = false;
    unsigned generation_ = 0;
};
