/*
 * Keeps the default code page in one relaxed atomic, so any thread may read or set it.
 */
#include "Ruk/Base/DefaultCodePage.h"

#include <atomic>

namespace {
std::atomic<uint32_t> defaultCodePage{0};
}

uint32_t rukDefaultCodePage() { return defaultCodePage.load(std::memory_order_relaxed); }

void rukSetDefaultCodePage(uint32_t codePage) {
  defaultCodePage.store(codePage, std::memory_order_relaxed);
}
