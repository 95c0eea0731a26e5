// The day's pace follows the profile's hour weights, scaled by how busy that day happens to be;
// each run's length is drawn from its executable's range.
#include "RunGenerator.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr std::int64_t MillisecondsPerHour = 3600000;
constexpr std::int64_t MillisecondsPerDay = 24 * MillisecondsPerHour;

// Random::Pick needs ascending totals; for example, weights {3, 1} give {3, 4}.
std::vector<double> RunningSums(const std::vector<double>& weights) {
    std::vector<double> sums(weights.size());
    std::partial_sum(weights.begin(), weights.end(), sums.begin());
    return sums;
}

// Rounds to the nearest millisecond, halves away from zero.
std::int64_t Milliseconds(double seconds) {
    return std::llround(seconds * 1000);
}

class DayPlanner {
  public:
    DayPlanner(const Profile& profile, Random& random) : profile_(profile), random_(random) {
        std::vector<double> weights;
        // Weights keep the profile's order, so Pick's result is directly an executable index.
        for (const ExecutableTraits& executable : profile.executables) {
            weights.push_back(executable.weight);
        }
        executableSums_ = RunningSums(weights);
        personSums_ = RunningSums(profile.personWeights);
        hourTotal_ = std::accumulate(profile.hourWeights.begin(), profile.hourWeights.end(), 0.0);
    }

    // The runs created on day, ascending by creation.
    std::vector<GeneratedRun> RunsOf(const boost::gregorian::date& day) {
        const std::int64_t midnight = JulianMillisecondsOf(day);
        const bool weekend = day.day_of_week() == boost::date_time::Saturday ||
                             day.day_of_week() == boost::date_time::Sunday;
        const double runsPerDay = profile_.runsPerWeekday * random_.Between(0.6, 1.4) *
                                  (weekend ? profile_.weekendFactor : 1.0);
        std::vector<GeneratedRun> runs{Session(midnight)};
        for (double second = random_.Unit();;) {
            // second is below 86400 here, so the index is 0 to 23; each gap uses the rate of the
            // hour where it starts.
            const double hourWeight = profile_.hourWeights[static_cast<int>(second / 3600)];
            // An hour gets runsPerDay * weight / total runs on average. Example: 520 runs, hour
            // weight 18, total 207.9 gives a mean gap of about 80 seconds, or about 45 runs that
            // hour.
            second += random_.Exponential(3600 * hourTotal_ / (runsPerDay * hourWeight));
            if (second >= 86400) {
                break;
            }
            runs.push_back(Run(midnight + Milliseconds(second)));
        }
        // The session was added first, out of time order; a stable sort keeps it ahead of any run
        // created in the same millisecond.
        std::stable_sort(runs.begin(), runs.end(),
                         [](const auto& a, const auto& b) { return a.creation < b.creation; });
        return runs;
    }

  private:
    // The desktop shell, from the morning log-on to the evening.
    GeneratedRun Session(std::int64_t midnight) {
        const std::int64_t logOn = midnight + Milliseconds(random_.Between(7.5, 8.5) * 3600);
        const std::int64_t logOff = midnight + Milliseconds(random_.Between(21, 23.5) * 3600);
        // Executable 0, the desktop shell, run by user 1, the first person user.
        return {logOn, logOff, 0, 1};
    }

    GeneratedRun Run(std::int64_t creation) {
        const auto executable = static_cast<int>(random_.Pick(executableSums_));
        const ExecutableTraits& traits = profile_.executables[executable];
        const double length = random_.LogUniform(traits.shortestSeconds, traits.longestSeconds);
        // Services go to user 0, the system account; person weights are offset by 1 because the
        // system account holds user 0.
        const int user = traits.service ? 0 : 1 + static_cast<int>(random_.Pick(personSums_));
        return {creation, creation + Milliseconds(length), executable, user};
    }

    const Profile& profile_;
    Random& random_;
    std::vector<double> executableSums_;
    std::vector<double> personSums_;
    double hourTotal_ = 0;
};

}  // namespace

std::int64_t JulianMillisecondsOf(const boost::gregorian::date& day) {
    // julian_day numbers a date by its noon, so subtracting half a day gives the midnight that
    // starts it.
    return static_cast<std::int64_t>(day.julian_day()) * MillisecondsPerDay -
           MillisecondsPerDay / 2;
}

std::int64_t GenerateRuns(const Profile& profile, Random& random, const RunSink& sink) {
    DayPlanner planner(profile, random);
    const std::int64_t stop =
        JulianMillisecondsOf(profile.lastDay) + profile.lastHour * MillisecondsPerHour;
    std::int64_t count = 0;
    for (auto day = profile.firstDay; JulianMillisecondsOf(day) < stop;
         day += boost::gregorian::days(1)) {
        for (const GeneratedRun& run : planner.RunsOf(day)) {
            // Checked before the sink call, so at most runLimit runs are handed over. A day's runs
            // are sorted, so the first one at or after stop ends everything.
            if (count == profile.runLimit || run.creation >= stop) {
                return count;
            }
            sink(run);
            ++count;
        }
    }
    return count;
}
