// The command table of vxtool: "vxtool <group> <command> [args]". Each command is one function
// in its own <Name>Command.cpp, declared here and listed once in the table in main.cpp.
#pragma once

#include <string>
#include <vector>

namespace vxtool {

using Args = std::vector<std::string>;

struct Command {
  const char* group;
  const char* name;
  const char* usage;  // the arguments after "<group> <command>"
  const char* summary;
  int (*run)(const Args& args);  // exit code: 0 done, 1 findings or failure, 2 wrong use
};

int ContentLintCommand(const Args& args);
int ContentReleaseCommand(const Args& args);
int SaveDumpCommand(const Args& args);
int SaveCheckCommand(const Args& args);
int SaveMakeCommand(const Args& args);
int EnvelopeEncodeCommand(const Args& args);
int EnvelopeDecodeCommand(const Args& args);
int ViewCommand(const Args& args);
int ShotCommand(const Args& args);

}  // namespace vxtool
