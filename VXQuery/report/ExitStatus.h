// The report tool's exit statuses.
#pragma once

// The command did its work, also when it found no runs.
inline constexpr int ExitDone = 0;
// The store could not be read, or its check found a problem.
inline constexpr int ExitStoreFailed = 1;
// The command line cannot be used.
inline constexpr int ExitUsage = 2;
