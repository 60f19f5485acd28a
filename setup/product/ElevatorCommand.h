#pragma once
// The player's helper program registers the player with the system and
// removes it again; setup starts it from the destination with "/REG"
// switches. Every start goes through this one command line.
#include <string>
#include <string_view>

// `destPath` with its trailing delimiter + "Elevator.exe".
std::u16string ElevatorPath(const std::u16string& destPath);
// The helper's path in double quotes, then `switches` as given (each begins
// with a blank). Unquoted, a destination with blanks would let the system
// start a program at its first blank-separated prefix instead.
std::u16string ElevatorCommandLine(const std::u16string& destPath, std::u16string_view switches);
