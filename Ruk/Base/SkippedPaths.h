#pragma once
// The record of what elevated file work left alone on purpose (a link, a
// path that resolves outside the folder being worked on), with the reason:
// kept for the whole process, and told to a listener (a run's log) as it
// happens.
#include <functional>
#include <string>
#include <vector>

struct TRukSkippedPath {
  std::u16string Path;
  std::u16string Reason;
};

void rukRecordSkippedPath(const std::u16string& path, const std::u16string& reason);
// Oldest first.
std::vector<TRukSkippedPath> rukSkippedPaths();
void rukClearSkippedPaths();
// Hears each skip as it is recorded, on the thread that records it; an empty
// function stops listening.
void rukSetSkipListener(std::function<void(const TRukSkippedPath&)> listener);
