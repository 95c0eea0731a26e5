#include "FrameLayout.h"

// A frame too short for both bars leaves the client window no height rather than a negative one.
LayoutRect ClientBetweenBars(const LayoutRect& frameClient, int rebarHeight, int statusHeight) {
    LayoutRect client = frameClient;
    client.top += rebarHeight;
    client.bottom -= statusHeight;
    if (client.bottom < client.top) {
        client.bottom = client.top;
    }
    return client;
}
