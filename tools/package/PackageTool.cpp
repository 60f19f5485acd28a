/*
 * Parses the command line, runs one of the four commands and returns the process exit code.
 * RunPackageTool splits off the command word, Dispatch checks the argument count for each command,
 * and RunCreate strips the options that come before the package and its sources. An EToolFailure
 * becomes its message on stderr and its own exit code, and any other exception is reported as an
 * I/O failure.
 */
#include "PackageTool.h"

#include "Console.h"
#include "PackageCommands.h"
#include "Ruk/Base/Strings.h"
#include "setup/core/package/SetupPackage.h"

namespace {

const char16_t* const kUsage =
    u"usage:\n"
    u"  vexalpkg create [-l LEVEL] [--depfile FILE] PACKAGE SOURCE...\n"
    u"                                                 pack files and whole folders (level 4 by default)\n"
    u"  vexalpkg list PACKAGE                          names and sizes of the entries\n"
    u"  vexalpkg extract PACKAGE FOLDER [NAME...]      all or the named entries into FOLDER\n"
    u"  vexalpkg test PACKAGE                          verify; exit code 0 only when it does\n"
    u"exit codes: 0 done, 1 usage, 2 missing or unreadable file, 3 damaged package, 4 no such entry";

int Usage(const std::u16string& problem) {
  if (!problem.empty()) ConsoleError(problem);
  ConsoleError(kUsage);
  return exitUsage;
}

int RunCreate(std::vector<std::u16string> args) {
  TCreateOptions options;
  options.Level = kSetupPackageDefaultLevel;
  // Options are read in pairs and only at the front, and a repeated option overrides the earlier
  // one. For "-l 9 --depfile p.d out.pkg src" the level becomes 9 and the dependency file p.d,
  // leaving "out.pkg src".
  while (args.size() >= 2 && (args[0] == u"-l" || args[0] == u"--depfile")) {
    if (args[0] == u"--depfile") {
      options.DepFile = args[1];
    } else {
      auto parsed = rukTryStrToInt(args[1]);
      // A level that isn't a number, or lies outside 0 to 9, is a usage error, reported before any
      // file is read.
      if (!parsed || *parsed < 0 || *parsed > 9) return Usage(u"the level must be a number from 0 to 9");
      options.Level = static_cast<int>(*parsed);
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 2) return Usage(u"create needs a package and at least one source");
  CreatePackage(args[0], std::vector<std::u16string>(args.begin() + 1, args.end()), options);
  return exitOk;
}

int Dispatch(const std::u16string& command, const std::vector<std::u16string>& args) {
  if (command == u"create") return RunCreate(args);
  if (command == u"list" || command == u"test") {
    if (args.size() != 1) return Usage(command + u" needs exactly one package");
    // Both branches return void, so the conditional only picks which command to run.
    command == u"list" ? ListPackage(args[0]) : TestPackage(args[0]);
    return exitOk;
  }
  if (command == u"extract") {
    if (args.size() < 2) return Usage(u"extract needs a package and a folder");
    ExtractPackage(args[0], args[1], std::vector<std::u16string>(args.begin() + 2, args.end()));
    return exitOk;
  }
  return Usage(u"unknown command \"" + command + u"\"");
}

}  // namespace

int RunPackageTool(const std::vector<std::u16string>& arguments) {
  // With no arguments at all, only the usage text is printed, with no problem line.
  if (arguments.empty()) return Usage(u"");
  try {
    return Dispatch(arguments[0], std::vector<std::u16string>(arguments.begin() + 1, arguments.end()));
  } catch (const EToolFailure& failure) {
    ConsoleError(failure.Message);
    return failure.ExitCode;
  } catch (const ERukException& e) {
    ConsoleError(e.Message());
    return exitInputOutput;
  } catch (const std::exception& e) {
    ConsoleError(rukFromUtf8(e.what()));
    return exitInputOutput;
  }
}
