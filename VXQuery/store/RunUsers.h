// The user names of many runs, read by one statement, for a list that shows a whole window's runs.
#pragma once

#include "vxshared/StoreConnection.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The user name of each of runIds whose user the store names; a run without a user row and a store
// without the user list give none. A failed statement is reported as VXQuery; the names read
// before it failed are kept.
std::map<std::int32_t, std::string> UsersOfRuns(const Store& store,
                                                const std::vector<std::int32_t>& runIds);
