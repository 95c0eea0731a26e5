/*
 * Implements the inspector declared in SlowServers.h. Exists blocks each call about the server
 * "dead" on a condition variable until Release, and counts those calls in waiting_. BinaryKindText
 * counts every answer, and the answers about "dead" separately. The destructor releases the held
 * calls, then polls until each call that waited has also been answered.
 */
#include "SlowServers.h"

#include "VXQuery/inspect/PathKind.h"

#include <thread>

std::atomic<int> SlowServers::liveIcons{0};

SlowServers::~SlowServers() {
    Release();
    // A dead call has ended once it reaches BinaryKindText, so this waits until as many dead
    // answers as waiting calls have come in. Eventually gives up after five seconds, and the
    // destructor carries on regardless.
    Eventually([&] { return deadAnswered_ == Waiting(); });
}

bool SlowServers::Exists(const std::string& path) {
    if (ServerOf(path) == "dead") {
        std::unique_lock<std::mutex> guard(lock_);
        ++waiting_;
        // The predicate covers spurious wakeups. It also lets a call that arrives after Release
        // pass without waiting.
        released_.wait(guard, [&] { return isReleased_; });
    }
    return true;
}

IconHandle SlowServers::IconOf(const std::string&) {
    ++liveIcons;
    return new int(0);
}

IconRelease SlowServers::IconReleaser() const {
    return [](IconHandle icon) {
        delete static_cast<int*>(icon);
        --liveIcons;
    };
}

void SlowServers::ReadProductAndDescription(const std::string& path, std::string& product,
                                            std::string&) {
    product = "Product of " + path;
}

std::string SlowServers::BinaryKindText(const std::string& path) {
    ++answered_;
    if (ServerOf(path) == "dead") {
        ++deadAnswered_;
    }
    return "64 bit executable";
}

void SlowServers::Release() {
    std::lock_guard<std::mutex> guard(lock_);
    isReleased_ = true;
    released_.notify_all();
}

int SlowServers::Waiting() {
    std::lock_guard<std::mutex> guard(lock_);
    return waiting_;
}

bool Eventually(const std::function<bool()>& condition) {
    for (int round = 0; round < 500 && !condition(); ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}
