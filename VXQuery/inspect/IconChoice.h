// Which image of an executable's first icon group becomes its icon: the same rule on every
// platform, with the platform's conversion passed in.
#pragma once

#include "ExecutableInspector.h"
#include "IconImage.h"

#include <functional>

// Turns one image into an icon, or returns null.
using MakeIconFunction = std::function<IconHandle(const IconImage&)>;

// Visits the images in group order and returns the first qualifying image that converts. A
// qualifying image that does not convert is reported ("Extracting Icon failed ", Draw) and the
// visit goes on. Null when no image qualifies or none converts.
IconHandle ChooseIcon(const IconGroup& group, const MakeIconFunction& makeIcon);
