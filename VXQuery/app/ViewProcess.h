// "View Process..." (40055): the details panel describes the selected run.
#pragma once

#include "CommandContext.h"
#include "VXQuery/timeline/DetailsPanel.h"

// Builds panel for the selected run when there is one and the model is ready, and has the panel
// window take its provisional scroll size; nothing otherwise. Interface thread.
FrameUpdate ViewProcess(const CommandContext& context, DetailsPanel& panel);
