// The recorded-user list (VXLogUser): whether the account the viewer runs as is listed, and adding
// or removing it. The account name is always bound as a parameter, never pasted into SQL. IDs are
// the engine's rowids, 64-bit numbers, kept whole.
#pragma once

#include "vxshared/StoreConnection.h"

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

// The user's VXLogUser.ID, 0 when not listed or on failure. Creates the table when it is missing.
std::int64_t LookUpRecordedUser(const Store& store, const std::string& userName);

// The same, with nothing when the look-up failed (reported), so that a caller can tell a store it
// could not read from one that does not list the user (0).
std::optional<std::int64_t> FindRecordedUser(const Store& store, const std::string& userName);

// Adds the user; the new row's ID, or 0 when the insert failed (reported).
std::int64_t AddRecordedUser(const Store& store, const std::string& userName);

// Deletes the row that holds both id and userName, never another account's row that has come to
// carry a reused ID; true when it removed that row. A delete the store refuses is reported.
bool RemoveRecordedUser(const Store& store, std::int64_t id, const std::string& userName);

// Whether the store holds the user list, which only a viewer creates. A look that fails answers
// true, leaving the user list to the caller's statement, which then reports its failure.
bool HasUserList(sqlite3* connection);
