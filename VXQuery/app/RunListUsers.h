// The users of the listed runs, which the loaded model does not hold: read from the store on a
// worker after each load, so that a window of many runs never holds up the interface thread.
#pragma once

#include "CommandContext.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

using RunUsersReceiver = std::function<void(std::map<std::int32_t, std::string>)>;

// Reads the users of runIds on a worker and has receive run with them on the interface thread,
// after what was posted before; a read that fails gives the users read so far. False when no
// worker could be started, and receive is then never called. Interface thread.
bool ReadListUsers(const CommandContext& context, std::vector<std::int32_t> runIds,
                   RunUsersReceiver receive);
