// MatchSetup: what a headless match needs beyond the core managers — the shipped content (with
// an optional folder of tables ahead of it), the match sheet, null audio, a fresh profile and
// settings record in the current writable directory, the network switched on, and a stand-in
// for the game server's opponent answer. Undone when the object goes. Used by the match tests
// and the match benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MatchSetup {
 public:
  // The opponents the stand-in server answers with.
  struct Opponent {
    const char* name;
    int level;
    int role;
    int buff;
  };

  explicit MatchSetup(const std::string& tables = "");
  ~MatchSetup();
  MatchSetup(const MatchSetup&) = delete;
  MatchSetup& operator=(const MatchSetup&) = delete;

  // Sets the player's coins (and the stages they unlock).
  static void SetCoins(int64_t coins);

  std::vector<Opponent> opponents_ = {{"Mira", 3, 2, 0}, {"Tobi", 4, 3, 0}, {"Quill", 2, 4, 0}};
  bool serverAnswers_ = true;
};
