// Options: the desktop program's command line.
#pragma once

#include <string>

struct Options {
  bool help = false;
  bool headless = false;
  int frames = -1;  // -1: run until the game ends
  std::string contentDir;
  std::string dataDir;
  std::string logFile;
  int width = 0;  // frame size of the headless view; 0 keeps the default
  int height = 0;
};

// Parses argv; on a bad flag fills `error` and returns false.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
void PrintUsage(const char* program);
