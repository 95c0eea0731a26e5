// The two kinds of store the generator writes: a demo week for people to look at, and a large
// store of a million runs for the benchmarks.
#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ExecutableTraits {
    std::string path;        // Paths.Directory: the full file path
    double weight;           // popularity among the runs
    double shortestSeconds;  // run lengths are log-uniform between these
    double longestSeconds;
    bool service;  // run by the system account rather than a person
};

struct Profile {
    std::vector<ExecutableTraits> executables;  // the first one is the desktop shell
    std::vector<std::string> users;             // the first one is the system account
    std::vector<double> personWeights;          // how often each of the other users runs something
    boost::gregorian::date firstDay;
    double runsPerWeekday;  // on average; each day draws its own busyness
    double weekendFactor;
    std::array<double, 24> hourWeights;  // the shape of a day
    std::int64_t runLimit;               // stop after this many runs,
    boost::gregorian::date lastDay;      // or on this day
    int lastHour;                        // at this hour, the moment the store was copied
};

Profile DemoProfile();
Profile LargeProfile();

// The checksum the recorder would store for an executable: fixed by its path here, never 0.
std::uint32_t ChecksumOfPath(const std::string& path);
