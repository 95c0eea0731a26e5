// What the context menu does with the selected run's executable: start it again, or open its
// folder with the file selected. Both run on the interface thread.
#pragma once

#include "CommandContext.h"

#include <string>

// Run Selected (40059) and Open containing folder (40058). Nothing when no run is selected, the
// selection has no path, or a load is under way (the path map is then being rebuilt). A missing
// executable, or a path that names a device or is relative, shows the box "The executable no
// longer exists"; a network executable counts as missing only when the load heard so from its
// server, and is started on a thread of its own. A failed shell call is reported (Control) and
// shown to nobody. Explorer is started from the Windows folder.
void RunSelected(const CommandContext& context);
void OpenContainingFolder(const CommandContext& context);

// Explorer's parameters that open path's folder with the file selected: "/select," and the path
// in double quotes, so that a comma in the path cannot start another of Explorer's arguments.
std::string ExplorerSelectParameters(const std::string& path);
