// Options: the desktop program's command line.
#pragma once

#include <string>

struct Options {
  bool help = false;
  bool headless = false;
  int frames = -1;  // -1: run until the game ends (headless: a default count)
  std::string contentDir;
  std::string dataDir;
  std::string settingsFile;
  std::string logFile;
  std::string screenshot;  // PNG to write
  int screenshotAt = -1;   // frame to write it at; -1: the last frame
  int width = 0;           // window or headless frame size; 0 keeps the default
  int height = 0;
  bool startStages = false;  // the home scene opens with the stage list shown
  float botAccuracy = -1;    // 0..1: a bot plays; -1: no bot
  float botDelay = 1.0f;     // seconds the bot takes to answer
  int botStage = 0;          // the stage the bot selects; 0: the highest unlocked
  int matches = 1;           // matches the bot plays before the game shuts down
  std::string signIn;        // "guest" or "social": the bot signs in from the top bar first
  std::string server;        // game-server endpoint; turns the network on
  bool offline = false;      // network off
};

// Parses argv; on a bad flag fills `error` and returns false.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
void PrintUsage(const char* program);
