#pragma once
// File handles for the streams: CreateFileW on Windows, file descriptors elsewhere.
#include <cstdint>
#include <string>

constexpr intptr_t kRukInvalidFile = -1;

// `mode` is a TRukFileMode combination. Returns kRukInvalidFile and leaves the
// system error set on failure.
intptr_t rukSysFileOpen(const std::u16string& fileName, uint32_t mode);
void rukSysFileClose(intptr_t handle);
// Return -1 on failure.
int64_t rukSysFileRead(intptr_t handle, void* buffer, size_t count);
int64_t rukSysFileWrite(intptr_t handle, const void* buffer, size_t count);
int64_t rukSysFileSeek(intptr_t handle, int64_t offset, int origin);
bool rukSysFileTruncate(intptr_t handle);  // at the current position
// Removes the read-only mark (and on Windows every other attribute) so that
// the file can be replaced. False when the file does not exist.
bool rukSysFileClearAttributes(const std::u16string& fileName);
