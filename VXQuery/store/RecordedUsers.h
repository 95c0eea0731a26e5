// The recorded-user list (VXLogUser): whether the account the viewer runs as is listed, and adding
// or removing it. The account name is always bound as a parameter, never pasted into SQL.
#pragma once

#include <string>

// The user's VXLogUser.ID, 0 when not listed or on failure. Creates the table when it is missing.
int LookUpRecordedUser(const std::string& userName);

// Adds the user; the new row's ID, or 0 when the insert failed (reported).
int AddRecordedUser(const std::string& userName);

// Deletes the row with that ID; an ID of 0 deletes nothing.
void RemoveRecordedUser(int id);
