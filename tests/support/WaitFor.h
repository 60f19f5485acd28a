#pragma once
// Waiting for what another thread or process brings about: the condition is
// polled until it holds or the limit passes. The limit is generous on purpose;
// a loaded machine is slow, not wrong, and a test never waits a fixed time.
#include <chrono>
#include <thread>

inline constexpr std::chrono::milliseconds kGenerousWait{60000};

template <typename Condition>
bool WaitFor(Condition done, std::chrono::milliseconds limit = kGenerousWait) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}
