// The run index's reads of Process, each inside a read transaction its caller holds: the rows
// beyond the last one held, in rowid order (the first reading, in steps, and the recorder's new
// runs), and the runs held without an end, read again (the recorder gives a run its end later).
#pragma once

#include "IndexedRuns.h"

#include <chrono>
#include <cstddef>

struct sqlite3;

// How a read of the index ended: every row read; more rows left than its limit or its time let it
// read; more than the index may hold; a writer held the store past the wait; the store cannot be
// read whole (a damaged page, a missing column); the store is no longer the one the index holds,
// which is then read anew.
enum class ReadEnd { Done, Behind, Overflow, Held, Damaged, Stale };

// Whether a statement's result is a writer holding the store past the wait, which is no fault of
// the store: the read is tried again later.
bool HeldByWriter(int result);
// How a failed statement's result ends a read: held or damaged.
ReadEnd EndOfFailure(int result);

// The schema's version, or -1 when it cannot be read (a writer holds the store, say).
long long SchemaVersion(sqlite3* connection);

// Adds the rows after the last one runs holds, in rowid order, until the table ends, rowLimit rows
// are read or deadline has passed (looked at every 64 rows).
ReadEnd ReadRowsAfter(sqlite3* connection, IndexedRuns& runs, std::size_t rowLimit,
                      std::chrono::steady_clock::time_point deadline);

// Reads again every run held without an end: its new values replace the old, and one gone is
// dropped.
ReadEnd RereadOpenRuns(sqlite3* connection, IndexedRuns& runs);
