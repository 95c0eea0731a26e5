// A period [from, to) of a drill-down: a month, a day or an hour.
#pragma once

#include "vxshared/TimeText.h"

struct Period {
    Time from;
    Time to;
};
