// What an answer of the run index reads while it holds the index: the runs held, and a connection
// in a read transaction that shows the store as the index holds it, caught up inside that very
// transaction. Both are valid only within the call that hands them over, which holds the index
// (and so the store) meanwhile: an answer reads only the few rows the index names.
#pragma once

#include "IndexedRuns.h"

struct sqlite3;

struct RunSnapshot {
    const IndexedRuns& runs;
    sqlite3* connection;
};
