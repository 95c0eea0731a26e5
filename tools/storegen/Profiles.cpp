// The executables, users and rhythm of each profile. The demo's programs exist in a fresh Wine
// prefix, so the viewer finds their icons and names; one path on purpose does not.
#include "Profiles.h"

#include <cstdio>

namespace {

// Durations are in seconds, the unit of ExecutableTraits' shortest and longest lengths.
constexpr double Minute = 60;
constexpr double Hour = 3600;
constexpr double Day = 86400;

// Quiet nights, a busy morning and afternoon, a slower evening.
constexpr std::array<double, 24> OfficeDay = {1,  0.5, 0.3, 0.3, 0.3, 0.5, 2,  6, 14, 18, 18, 16,
                                              12, 14,  17,  17,  16,  14,  10, 9, 9,  7,  4,  2};

// Entries are path, weight, shortest, longest, service. explorer.exe must stay first, because the
// generator's daily session always uses executable 0.
std::vector<ExecutableTraits> WinePrefixPrograms() {
    return {
        {"C:\\windows\\explorer.exe", 4, 5, 20 * Minute, false},
        {"C:\\windows\\system32\\cmd.exe", 20, 5, 40 * Minute, false},
        {"C:\\windows\\system32\\conhost.exe", 18, 5, 40 * Minute, false},
        {"C:\\windows\\system32\\notepad.exe", 15, 30, 3 * Hour, false},
        {"C:\\windows\\system32\\svchost.exe", 10, 2, 6 * Hour, true},
        {"C:\\windows\\system32\\ping.exe", 8, 1, 20, false},
        {"C:\\Program Files\\Internet Explorer\\iexplore.exe", 8, Minute, 4 * Hour, false},
        {"C:\\windows\\system32\\ipconfig.exe", 6, 1, 5, false},
        {"C:\\windows\\system32\\rundll32.exe", 6, 1, Minute, true},
        {"C:\\windows\\system32\\taskmgr.exe", 5, 10, 20 * Minute, false},
        {"C:\\windows\\system32\\tasklist.exe", 5, 1, 5, false},
        {"C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe", 5, Minute, 3 * Hour, false},
        {"C:\\windows\\regedit.exe", 4, 20, 30 * Minute, false},
        {"C:\\windows\\system32\\xcopy.exe", 4, 1, 2 * Minute, false},
        {"C:\\windows\\system32\\findstr.exe", 4, 1, 30, false},
        {"C:\\windows\\system32\\winver.exe", 3, 3, Minute, false},
        {"C:\\windows\\system32\\control.exe", 3, 10, 10 * Minute, false},
        {"C:\\Program Files\\Old Tools\\reportgen.exe", 3, Minute, Hour, false},
        {"C:\\windows\\system32\\clock.exe", 2, Minute, 8 * Hour, false},
        {"C:\\windows\\system32\\msinfo32.exe", 2, 20, 15 * Minute, false},
        {"C:\\windows\\system32\\msiexec.exe", 2, 30, 20 * Minute, true},
        {"C:\\windows\\hh.exe", 2, 30, 30 * Minute, false},
        {"C:\\windows\\system32\\services.exe", 1, Hour, 3 * Day, true},
    };
}

// Programs of made-up suites: mostly short tools, some applications, a few services that run
// for days, which give the run lengths their heavy tail.
ExecutableTraits SuiteProgram(int index) {
    // Kinds by index mod 20: 0 to 13 give a tool, 14 to 18 an app, and 19 a service.
    static const char* const kinds[] = {"tool", "app", "svc"};
    const int kind = index % 20 < 14 ? 0 : (index % 20 < 19 ? 1 : 2);
    char path[96];
    // index / 16 puts 16 programs in each suite folder; for example, index 25 gives
    // Suite001\tool0025.exe.
    std::snprintf(path, sizeof path, "C:\\Program Files\\Suite%03d\\%s%04d.exe", index / 16,
                  kinds[kind], index);
    const double shortest[] = {1, 30, Minute};
    const double longest[] = {5 * Minute, 8 * Hour, 5 * Day};
    // The weight is left at 0, because LargeProfile sets every weight by rank afterwards.
    return {path, 0, shortest[kind], longest[kind], kind == 2};
}

}  // namespace

Profile DemoProfile() {
    Profile profile;
    profile.executables = WinePrefixPrograms();
    profile.users = {"NT AUTHORITY\\SYSTEM", "WORKSTATION\\alice", "WORKSTATION\\bob"};
    // Indexes users 1 and 2, so the first person user gets three of every four person runs.
    profile.personWeights = {3, 1};
    profile.firstDay = boost::gregorian::date(2013, 4, 24);
    profile.runsPerWeekday = 520;
    profile.weekendFactor = 0.4;
    profile.hourWeights = OfficeDay;
    // No practical run limit, so the demo ends at lastHour on lastDay.
    profile.runLimit = INT64_MAX;
    profile.lastDay = boost::gregorian::date(2013, 4, 30);
    // Runs created at or after 18:00 of the last day are left out.
    profile.lastHour = 18;
    return profile;
}

// Popularity falls with rank (weight 1/rank), so a few programs make most of the runs.
Profile LargeProfile() {
    Profile profile;
    profile.executables = WinePrefixPrograms();
    // Starts after the Wine programs, 23 of them, so suite indexes run from 23 to 1999.
    for (int index = static_cast<int>(profile.executables.size()); index < 2000; ++index) {
        profile.executables.push_back(SuiteProgram(index));
    }
    for (std::size_t rank = 0; rank < profile.executables.size(); ++rank) {
        // Replaces every weight, the Wine programs' included. Rank 0 gets 1 and rank 9 gets 0.1,
        // and the total over 2000 ranks is about 8.2, so the top program draws about 12% of the
        // non-session runs.
        profile.executables[rank].weight = 1.0 / static_cast<double>(rank + 1);
    }
    profile.users = {"NT AUTHORITY\\SYSTEM", "WORKSTATION\\alice", "WORKSTATION\\bob"};
    profile.personWeights = {3, 1};
    profile.firstDay = boost::gregorian::date(2012, 11, 1);
    profile.runsPerWeekday = 3000;
    profile.weekendFactor = 0.5;
    profile.hourWeights = OfficeDay;
    // With lastDay far off, this limit is what ends the large store; lastHour 24 means the end of
    // lastDay.
    profile.runLimit = 1000000;
    profile.lastDay = boost::gregorian::date(2099, 12, 31);
    profile.lastHour = 24;
    return profile;
}

// Mixes each byte in by xor and then a multiply, wrapping at 32 bits, so a path gives the same
// value in every generation.
std::uint32_t ChecksumOfPath(const std::string& path) {
    std::uint32_t hash = 2166136261u;
    for (const char c : path) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // A zero hash becomes 1, keeping 0 free.
    return hash == 0 ? 1 : hash;
}
