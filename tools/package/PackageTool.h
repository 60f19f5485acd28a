#pragma once
// Command-line entry of the package tool: parses the arguments (without the
// program name), runs the command and returns the process exit code.
#include <string>
#include <vector>

int RunPackageTool(const std::vector<std::u16string>& arguments);
