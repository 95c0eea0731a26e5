// What the platform-free parts of the program need from the windows, as one narrow interface: the
// main frame implements it, tests implement it with a recording fake.
#pragma once

#include "VXQuery/timeline/StatusLine.h"

class ShellPort : public StatusLine {};
