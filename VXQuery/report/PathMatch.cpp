// Path matching for the report tool, byte by byte so that no locale takes part.
#include "PathMatch.h"

#include <algorithm>

namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringAsciiCase(char a, char b) {
    return AsciiLower(a) == AsciiLower(b);
}

}  // namespace

bool PathContains(std::string_view path, std::string_view text) {
    // std::search finds an empty text at the end of an empty path, which is that path's end.
    return text.empty() || std::search(path.begin(), path.end(), text.begin(), text.end(),
                                       SameIgnoringAsciiCase) != path.end();
}

void KeepMatchingRuns(std::vector<SpanRun>& runs, std::string_view text) {
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [&](const SpanRun& run) { return !PathContains(run.path, text); }),
               runs.end());
}
