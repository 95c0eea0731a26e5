// What tells whether work done in the background is still wanted, or under way: tickets for an
// answer that a later request makes stale, and a mark for work of which one runs at a time.
#pragma once

#include <atomic>

// Which answer asked for in the background is still wanted: each ask issues a new ticket, and
// only the last one issued counts, until it is taken or dropped. Interface thread only.
class Wanted {
  public:
    using Ticket = unsigned;

    Ticket Ask() { return wanted_ = ++issued_; }
    void Drop() { wanted_ = 0; }
    bool Asked() const { return wanted_ != 0; }
    // True for the ticket still wanted, which is then wanted no longer.
    bool Take(Ticket ticket) {
        const bool taken = ticket != 0 && ticket == wanted_;
        wanted_ = taken ? 0 : wanted_;
        return taken;
    }

  private:
    Ticket issued_ = 0;
    Ticket wanted_ = 0;  // 0: none
};

// Work of which one runs at a time: taken by the interface thread as it starts the work, let go
// by the worker as its last step, once its news has been shown. Any thread.
class OneAtATime {
  public:
    bool Busy() const { return busy_.load(); }
    bool Take() { return !busy_.exchange(true); }
    void LetGo() { busy_.store(false); }

  private:
    std::atomic<bool> busy_{false};
};
