// Keeping the runs whose path holds a text, in SQL: a search and the totals of a span narrow
// their statements by it.
#pragma once

#include <string>

struct sqlite3;

// The condition, " AND " first, that keeps the runs whose path (the first Paths row of their
// PathID, as the runs read it) holds the text bound to parameter 2, as PathContains compares:
// ASCII letters folded by the engine's lower(), bytes compared as blobs (instr() on text would
// not start a match on a byte it takes for the middle of a UTF-8 character), a path holding a
// NUL matching nothing. The list of the few paths that match, made once, passes over most runs
// cheaply; where Paths.ID is not the table's key, one path ID may name several rows, and the
// run's own row then decides too.
std::string PathHoldsCondition(sqlite3* connection);
