/*
 * Runs AskAbout for many paths on detached threads and lets the caller collect whatever has come
 * in by a deadline. The constructor groups the paths by ServerOf, drops repeats, and starts one
 * AskInTurn thread per server. Each thread adds its answers to the shared map under the lock and
 * wakes the waiter. AnswersBy, or failing that the destructor, sets abandoned, after which threads
 * discard what they find.
 */
#include "NetworkInspection.h"

#include "PathKind.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

// What the caller and the threads share; the last of them to let go frees it.
struct NetworkAnswers {
    std::mutex lock;
    std::condition_variable answered;
    std::map<std::string, ExecutableFacts> answers;
    // Counts only paths whose thread started; the wait ends when the map holds this many entries.
    std::size_t asked = 0;  // answers awaited
    bool abandoned = false;
};

namespace {

using Shared = std::shared_ptr<NetworkAnswers>;

// The paths one thread asks about, in turn. No exception leaves the thread: a path whose question
// failed simply never answers.
void AskInTurn(const Shared& shared, const std::vector<std::string>& paths,
               ExecutableInspector& inspector) noexcept {
    try {
        for (const std::string& path : paths) {
            ExecutableFacts facts = AskAbout(path, inspector);
            std::lock_guard<std::mutex> guard(shared->lock);
            // Once the caller has taken the map or gone, the answer is dropped, and its icon goes
            // with it as facts leaves scope.
            if (shared->abandoned) {
                return;
            }
            shared->answers.emplace(path, std::move(facts));
            shared->answered.notify_all();
        }
    } catch (...) {
    }
}

}  // namespace

ExecutableFacts AskAbout(const std::string& path, ExecutableInspector& inspector) {
    ExecutableFacts facts;
    facts.exists = inspector.Exists(path);
    if (facts.exists) {
        // Wrapped at once with the inspector's releaser, so a dropped answer still gives its icon
        // back.
        facts.icon = ShareIcon(inspector.IconOf(path), inspector.IconReleaser());
        inspector.ReadProductAndDescription(path, facts.product, facts.description);
        facts.binaryKind = inspector.BinaryKindText(path);
    }
    return facts;
}

NetworkInspection::NetworkInspection(const std::vector<std::string>& paths,
                                     ExecutableInspector& inspector)
    : shared_(std::make_shared<NetworkAnswers>()) {
    std::map<std::string, std::vector<std::string>> byServer;
    for (const std::string& path : paths) {
        // Paths of every non-network kind share the empty server and so one thread.
        std::vector<std::string>& ofServer = byServer[ServerOf(path)];
        // Repeats are removed so that asked equals the number of distinct keys: two copies of one
        // path would set asked to 2 against one map entry, and the wait would always run to the
        // deadline.
        if (std::find(ofServer.begin(), ofServer.end(), path) == ofServer.end()) {
            ofServer.push_back(path);
        }
    }
    // A thread that cannot be started leaves its server's paths unanswered, and unawaited.
    for (auto& [server, ofServer] : byServer) {
        // Read before the move below empties ofServer.
        const std::size_t count = ofServer.size();
        try {
            std::thread(AskInTurn, shared_, std::move(ofServer), std::ref(inspector)).detach();
            shared_->asked += count;
        } catch (const std::system_error&) {
        }
    }
}

NetworkInspection::~NetworkInspection() {
    std::lock_guard<std::mutex> guard(shared_->lock);
    shared_->abandoned = true;
}

std::map<std::string, ExecutableFacts> NetworkInspection::AnswersBy(Clock::time_point deadline) {
    std::unique_lock<std::mutex> guard(shared_->lock);
    // A later call skips the wait and returns the map left behind by the first call's move.
    if (!shared_->abandoned) {
        // The predicate guards against spurious wakeups; with asked at 0 it holds at once.
        shared_->answered.wait_until(guard, deadline,
                                     [&] { return shared_->answers.size() == shared_->asked; });
    }
    shared_->abandoned = true;
    return std::move(shared_->answers);
}
