// Where a modeless dialog stands beside the frame: it opens where it hides least of the timeline,
// and steps aside from what the user is shown, as the system's own find dialogs do.
#pragma once

#include "Rect.h"

// A dialog of width and height first opens with its top right at the frame's top right, over the
// frame's title and bars rather than the timeline's first lines, moved into the work area.
Rect DialogHome(const Rect& frame, int width, int height, const Rect& workArea);

// Where the dialog at place goes so that it leaves shown uncovered: below it when the work area has
// room there, else above it, else to its right or left; place itself when it covers nothing of
// shown or no side has room.
Rect PlacedAside(const Rect& place, const Rect& shown, const Rect& workArea);
