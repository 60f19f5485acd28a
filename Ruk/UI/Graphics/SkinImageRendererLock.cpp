/*
 * A spinning re-entrant lock keyed on the owner's thread id. The owner re-entering only raises the
 * count; other threads compare-and-swap the empty id in, yielding once and then sleeping between
 * tries.
 */
#include "Ruk/UI/Graphics/SkinImageRendererLock.h"

#include <chrono>

#include "Ruk/Base/Exceptions.h"

void TRukRendererLock::Enter() {
  const std::thread::id self = std::this_thread::get_id();
  if (owner_.load() == self) {
    ++recursion_;
    return;
  }
  for (int attempt = 0;; ++attempt) {
    std::thread::id free{};
    // free is reset on every try because a failed exchange overwrites it with the current owner.
    if (owner_.compare_exchange_weak(free, self)) break;
    if (attempt == 0)
      std::this_thread::yield();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  recursion_ = 1;
}

void TRukRendererLock::Leave() {
  const std::thread::id self = std::this_thread::get_id();
  std::thread::id owner = owner_.load();
  if (owner == std::thread::id{} && recursion_ == 0) throw ERukInvalidOperation(u"RecursionCount < 0");
  if (owner != self) throw ERukInvalidOperation(u"Section is not owned");
  if (--recursion_ == 0) owner_.store(std::thread::id{});
}
