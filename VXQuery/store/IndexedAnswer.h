// The one way an operation answers through the run index: from a snapshot of the index when it
// can answer within the wait, else by the operation's literal statement. An answer through the
// snapshot ends in the engine, on the rows the index names, with the same SQL and reports as the
// literal statement; where it cannot (its statement cannot be prepared, too many rows are left to
// the engine), it gives nothing and the literal statement answers and reports.
#pragma once

#include "RunIndex.h"
#include "RunSnapshot.h"
#include "vxshared/StoreConnection.h"

#include <chrono>
#include <optional>
#include <type_traits>
#include <utility>

// What through gives from a snapshot (an optional: nothing when it cannot answer from it), or
// nothing when the index gives no snapshot within wait.
template <class Through>
std::invoke_result_t<Through&, const RunSnapshot&> ThroughIndex(RunIndex& index,
                                                                std::chrono::milliseconds wait,
                                                                Through&& through) {
    std::invoke_result_t<Through&, const RunSnapshot&> answer;
    index.WithSnapshot(wait, [&](const RunSnapshot& snapshot) {
        answer = through(snapshot);
        return answer.has_value();
    });
    return answer;
}

// The answer through the snapshot, else what literal gives on the index's store.
template <class Through, class Literal>
std::invoke_result_t<Literal&, const Store&> ThroughIndexElse(RunIndex& index,
                                                              std::chrono::milliseconds wait,
                                                              Through&& through,
                                                              Literal&& literal) {
    auto answer = ThroughIndex(index, wait, through);
    if (answer) {
        return std::move(*answer);
    }
    return literal(index.IndexedStore());
}

// What read makes of the rows of a statement on the rows the index names, prepared to report only
// its column reads: nothing when it cannot be prepared, and a step that fails is reported as the
// literal statement reports it, keeping what was read before.
template <class Read>
std::optional<std::invoke_result_t<Read&, StoreStatement&>> ReadIndexedRows(StoreStatement& rows,
                                                                            Read&& read) {
    if (!rows.Prepared()) {
        return std::nullopt;
    }
    std::optional<std::invoke_result_t<Read&, StoreStatement&>> value = read(rows);
    if (rows.StepFailed()) {
        rows.ReportStepFailure();
    }
    return value;
}
