#include "FrameLayout.h"

// A frame too short for both bars leaves the client window no height rather than a negative one.
Rect ClientBetweenBars(const Rect& frameClient, int rebarHeight, int statusHeight) {
    Rect client = frameClient;
    client.top += rebarHeight;
    client.bottom -= statusHeight;
    if (client.bottom < client.top) {
        client.bottom = client.top;
    }
    return client;
}
