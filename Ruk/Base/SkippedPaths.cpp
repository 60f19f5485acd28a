#include "Ruk/Base/SkippedPaths.h"

#include <mutex>

namespace {
std::mutex lock;
std::vector<TRukSkippedPath> skipped;
std::function<void(const TRukSkippedPath&)> listener;
}  // namespace

void rukRecordSkippedPath(const std::u16string& path, const std::u16string& reason) {
  std::function<void(const TRukSkippedPath&)> tell;
  TRukSkippedPath entry{path, reason};
  {
    std::lock_guard guard(lock);
    skipped.push_back(entry);
    tell = listener;
  }
  if (tell) tell(entry);
}

std::vector<TRukSkippedPath> rukSkippedPaths() {
  std::lock_guard guard(lock);
  return skipped;
}

void rukClearSkippedPaths() {
  std::lock_guard guard(lock);
  skipped.clear();
}

void rukSetSkipListener(std::function<void(const TRukSkippedPath&)> newListener) {
  std::lock_guard guard(lock);
  listener = std::move(newListener);
}
