// vxstoregen: writes a store of invented runs for people to look at (demo) or for the benchmarks
// (large). The same profile and seed always give the same store. It never overwrites a file.
#include "Profiles.h"
#include "Random.h"
#include "RunGenerator.h"
#include "StoreWriter.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

namespace {

// Written to stderr whenever ReadOptions refuses the arguments, and main then exits with status 2.
const char Usage[] = "usage: vxstoregen --profile demo|large [--seed N] [--runs N] OUTPUT.db\n";

struct Options {
    std::string profile;
    // Without --seed every store uses seed 1, so two runs with the same profile produce the same
    // store.
    std::uint64_t seed = 1;
    std::int64_t runs = 0;  // 0: the profile's own limit
    std::string output;
};

// A decimal count with nothing after it.
bool ReadNumber(const char* text, std::uint64_t& number) {
    // strtoull stops at the first byte that is not a digit: "12" passes, while "12x" fails on the
    // end check and "" fails because end stays at text.
    char* end = nullptr;
    number = std::strtoull(text, &end, 10);
    return end != text && *end == '\0';
}

// Each option takes the next argument as its value, and a repeated option keeps its last value. A
// trailing "--seed" has no value, so it falls to the final branch and fails. So does a second bare
// argument once output is set.
bool ReadOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--profile" && i + 1 < argc) {
            options.profile = argv[++i];
        } else if (argument == "--seed" && i + 1 < argc) {
            if (!ReadNumber(argv[++i], options.seed)) {
                return false;
            }
        } else if (argument == "--runs" && i + 1 < argc) {
            std::uint64_t runs = 0;
            // Zero is refused because a zero in Options means the profile's own limit. Values
            // above INT64_MAX are refused so the cast below stays positive.
            if (!ReadNumber(argv[++i], runs) || runs == 0 || runs > INT64_MAX) {
                return false;
            }
            options.runs = static_cast<std::int64_t>(runs);
        } else if (options.output.empty() && !argument.empty() && argument[0] != '-') {
            options.output = argument;
        } else {
            return false;
        }
    }
    return (options.profile == "demo" || options.profile == "large") && !options.output.empty();
}

// Paths and users get ids 1, 2, … from their index. A run's zero-based executable and user indices
// therefore become pathId and userId by adding one. Run ids count up from 1 in the order
// GenerateRuns hands the runs over.
std::int64_t WriteStore(const Profile& profile, std::uint64_t seed, const std::string& path) {
    StoreWriter store(path);
    for (std::size_t i = 0; i < profile.executables.size(); ++i) {
        store.AddPath(static_cast<int>(i + 1), profile.executables[i].path);
    }
    for (std::size_t i = 0; i < profile.users.size(); ++i) {
        store.AddUser(static_cast<int>(i + 1), profile.users[i]);
    }
    // The only source of chance is seeded here, so the seed alone decides every generated value.
    Random random(seed);
    std::int64_t id = 0;
    const std::int64_t count = GenerateRuns(profile, random, [&](const GeneratedRun& run) {
        const std::string& path = profile.executables[run.executable].path;
        store.AddRun(++id, run.creation, run.destruction, ChecksumOfPath(path), run.executable + 1,
                     run.user + 1);
    });
    store.Finish();
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (std::filesystem::exists(options.output)) {
        std::fprintf(stderr, "vxstoregen: %s exists; it is left as it is\n",
                     options.output.c_str());
        return 1;
    }
    // Written under another name first, so that an interrupted run never looks like a store.
    const std::string partial = options.output + ".partial";
    // A leftover from an interrupted earlier attempt is cleared, so that StoreWriter starts from
    // no file.
    std::filesystem::remove(partial);
    try {
        // The profile is a local copy, so --runs changes only this store's limit.
        Profile profile = options.profile == "demo" ? DemoProfile() : LargeProfile();
        if (options.runs > 0) {
            profile.runLimit = options.runs;
        }
        const std::int64_t count = WriteStore(profile, options.seed, partial);
        // The final name appears only after Finish has committed, so a file with that name is
        // always a whole store.
        std::filesystem::rename(partial, options.output);
        std::printf("vxstoregen: %lld runs of %zu executables in %s\n",
                    static_cast<long long>(count), profile.executables.size(),
                    options.output.c_str());
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vxstoregen: %s\n", failure.what());
        // On failure no partial file is left behind, and the output name was never taken.
        std::filesystem::remove(partial);
        return 1;
    }
}
