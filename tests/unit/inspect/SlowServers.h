// An inspector of executables on network servers, for the tests of what a load does when a server
// does not answer: every call about a path on the server "dead" waits until the test releases it,
// as a call to a server that does not answer waits for the network's timeout, and every other
// path names an executable that answers at once. Its icons count themselves while they live.
#pragma once

#include "VXQuery/inspect/ExecutableInspector.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

class SlowServers : public ExecutableInspector {
  public:
    // Icons of any SlowServers that have not been destroyed yet.
    static std::atomic<int> liveIcons;

    // Releases a server still held and waits until every call about it has ended, so that no
    // thread asks a destroyed inspector.
    ~SlowServers() override;

    bool Exists(const std::string& path) override;
    IconHandle IconOf(const std::string& path) override;
    IconRelease IconReleaser() const override;
    // The product is "Product of " and the path; there is no description.
    void ReadProductAndDescription(const std::string& path, std::string& product,
                                   std::string& description) override;
    std::string BinaryKindText(const std::string& path) override;

    // Lets every call about "dead" go on.
    void Release();
    // Calls about "dead" that began to wait.
    int Waiting();
    // Executables asked about to the end (BinaryKindText is asked last).
    int Answered() const { return answered_; }

  private:
    std::mutex lock_;
    std::condition_variable released_;
    bool isReleased_ = false;
    int waiting_ = 0;
    std::atomic<int> answered_{0};
    std::atomic<int> deadAnswered_{0};
};

// Polls condition every 10 ms for up to five seconds; whether it held.
bool Eventually(const std::function<bool()>& condition);
