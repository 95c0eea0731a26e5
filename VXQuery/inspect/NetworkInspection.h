// Asking about executables on network paths without waiting longer than the caller can afford. A
// server that does not answer holds a file call for the network's timeout, tens of seconds, and no
// call can be cut short: so each server's paths are asked in turn on a thread of their own, the
// caller waits for the answers only until its deadline, and a thread still asking then is left to
// finish alone, its late answers dropped.
#pragma once

#include "ExecutableInspector.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Everything the program asks about one executable, asked at once.
struct ExecutableFacts {
    bool exists = false;
    SharedIcon icon;  // null when it has none
    std::string product;
    std::string description;
    std::string binaryKind;
};

// The facts of an existing executable, or exists false and nothing else.
ExecutableFacts AskAbout(const std::string& path, ExecutableInspector& inspector);

struct NetworkAnswers;

class NetworkInspection {
  public:
    using Clock = std::chrono::steady_clock;

    // Starts asking about every path at once (one thread per server). The inspector is asked from
    // those threads, also after this object is gone, so it must be safe to ask from several
    // threads and must outlive them, as the platform's does.
    NetworkInspection(const std::vector<std::string>& paths, ExecutableInspector& inspector);
    // Stops waiting: answers that come later are dropped, their icons given back.
    ~NetworkInspection();
    NetworkInspection(const NetworkInspection&) = delete;
    NetworkInspection& operator=(const NetworkInspection&) = delete;

    // Waits until every path has answered or deadline has passed, and returns the answers in by
    // then, by path; a path that did not answer in time has none. Only the first call waits.
    std::map<std::string, ExecutableFacts> AnswersBy(Clock::time_point deadline);

  private:
    std::shared_ptr<NetworkAnswers> shared_;  // also held by each thread until it ends
};
