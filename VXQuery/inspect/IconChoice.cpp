// The icon of an executable: the first qualifying image of its first group that converts.
#include "IconChoice.h"

#include "vxshared/TraceLog.h"

IconHandle ChooseIcon(const IconGroup& group, const MakeIconFunction& makeIcon) {
    for (const IconImage& image : group) {
        if (!QualifiesForIcon(image)) {
            continue;
        }
        if (IconHandle icon = makeIcon(image)) {
            return icon;
        }
        WriteTrace("Extracting Icon failed " + LastErrorText(), __LINE__, "Draw");
    }
    return nullptr;
}
