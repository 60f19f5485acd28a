#pragma once
// Runs the package tool built beside the tests and waits for it.
#include <filesystem>
#include <string>
#include <vector>

std::filesystem::path PackageToolPath();
// Standard output and error go to `outputFile`. Returns the exit code, or -1
// when the tool could not be started.
int RunTool(const std::vector<std::u16string>& arguments, const std::filesystem::path& outputFile);
