#pragma once
// The renderer's re-entrant lock: owned by one thread at a time; others wait,
// first yielding and then sleeping a millisecond per try.
#include <atomic>
#include <thread>

class TRukRendererLock {
 public:
  void Enter();
  // Raises ERukInvalidOperation "Section is not owned" from another thread and
  // "RecursionCount < 0" when left more often than entered.
  void Leave();
  bool OwnedByCaller() const { return owner_.load() == std::this_thread::get_id(); }
  int RecursionCount() const { return recursion_; }

 private:
  std::atomic<std::thread::id> owner_{};
  int recursion_ = 0;
};
