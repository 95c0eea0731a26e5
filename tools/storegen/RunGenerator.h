// Invents the runs of a profile day by day, in creation order, as the recorder would have seen
// them: a desktop session each day and independent runs arriving at the pace of the hour.
#pragma once

#include "Profiles.h"
#include "Random.h"

#include <cstdint>
#include <functional>

// Times in integer milliseconds of the julian day, the engine's own reckoning.
struct GeneratedRun {
    std::int64_t creation;
    std::int64_t destruction;
    int executable;  // index into the profile's executables
    int user;        // index into the profile's users
};

using RunSink = std::function<void(const GeneratedRun&)>;

// Hands the runs to sink in ascending creation order; returns how many there were.
std::int64_t GenerateRuns(const Profile& profile, Random& random, const RunSink& sink);

// Milliseconds of the julian day at midnight starting the date.
std::int64_t JulianMillisecondsOf(const boost::gregorian::date& day);
