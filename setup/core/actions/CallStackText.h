#pragma once
// A readable call stack of the calling thread: one line per return address,
// with its module and the offset in it.
#include <string>

std::u16string rukCallStackText(unsigned skipFrames = 1);
