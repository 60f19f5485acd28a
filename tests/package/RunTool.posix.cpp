/*
 * Starts the tool with posix_spawn, with the program path as argv[0] followed by the arguments as
 * UTF-8. Standard output is opened on the truncated output file and standard error is duplicated
 * onto it, and the call then waits for the child. A failed start, a failed wait or an abnormal end
 * gives -1.
 */
#include "RunTool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "Ruk/Base/Strings.h"

std::filesystem::path PackageToolPath() { return std::filesystem::path(VEXAL_BINARY_DIR) / "tools/package/vexalpkg"; }

int RunTool(const std::vector<std::u16string>& arguments, const std::filesystem::path& outputFile) {
  std::string program = PackageToolPath().string();
  std::vector<std::string> texts = {program};
  for (const auto& argument : arguments) texts.push_back(rukToUtf8(argument));
  std::vector<char*> argv;
  for (auto& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // This runs after the open, so standard error shares the same open file and its text interleaves
  // with standard output.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid;
  int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  // A child ended by a signal counts as -1, not as an exit code.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
