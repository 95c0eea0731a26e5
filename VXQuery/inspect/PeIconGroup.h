// The first icon group of a PE file and a copy of each of its images, read with our own resource
// walk: what the platform's icon extraction gives, on any platform.
#pragma once

#include "IconImage.h"
#include "PeResources.h"

#include <optional>

// Nothing when the file has no icon group, the group's entries do not fit in it, or an image it
// names cannot be found.
std::optional<IconGroup> FirstIconGroup(const PeResources& resources);
