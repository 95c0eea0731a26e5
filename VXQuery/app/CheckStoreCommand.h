// Tools > "Check Store...": the report tool's check of the store, on a worker, its verdict in a
// message box.
#pragma once

#include "CommandContext.h"
#include "VXQuery/store/StoreCheck.h"

#include <string>

// "Checking vx.db..." in the status bar while a worker checks the store; then a message box
// "vx.db is sound.", "vx.db is damaged:" with the first problems, or that the store could not be
// read. A second press while a check runs does nothing. Interface thread.
void CheckStore(const CommandContext& context);

// The message box's text for the store file named name.
std::string CheckVerdict(const std::string& name, const StoreCheckResult& result);
