// The one line the tool writes when the store cannot be read, whichever command read it.
#pragma once

#include <iosfwd>
#include <string>

// Writes "vxreport: cannot read store "<path>": <engine's text>" on err, both texts as the table
// shows a text, and returns ExitStoreFailed.
int StoreReadFailed(std::ostream& err, const std::string& storePath, const std::string& engineText);
