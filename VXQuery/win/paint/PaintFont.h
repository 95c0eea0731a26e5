// The one font of both panes' paints, created anew for each paint.
#pragma once

#include "vxshared/GdiOwners_win.h"

// Arial, height 12, width 0, normal weight, ANSI character set, antialiased, everything else 0.
OwnedFont CreatePaintFont();
