// MatchBot: a player for tests, benchmarks and testers. It picks a stage in the stage list,
// answers each statement after a chosen delay with a chosen accuracy by touching the left or
// right half of the screen, and leaves the result panel by its buttons — all through the same
// touch path a finger takes. After the chosen number of matches it calls its done action
// (by default it ends the application). It can first sign in from the top bar, as a guest or
// with the social network, and then plays only once the log-in has finished.
#pragma once

#include <chrono>
#include <functional>

#include "Engine/base/Types.h"

namespace vx {
class Node;
enum class TouchPhase;
}  // namespace vx

class MatchBot {
 public:
  enum class SignIn { kNone, kGuest, kSocial };
  // A sign-in that has not logged in after this long (real time) ends the run.
  static constexpr std::chrono::seconds kSignInGiveUp{60};

  struct Options {
    float accuracy = 1.0f;  // chance of a right answer, 0..1
    float delay = 1.0f;     // seconds from the statement to the jump
    int stage = 0;          // the stage to select; 0 = the highest unlocked
    int matches = 1;        // matches to play through stage select, match and result
    SignIn signIn = SignIn::kNone;
  };

  explicit MatchBot(const Options& options);
  ~MatchBot();
  MatchBot(const MatchBot&) = delete;
  MatchBot& operator=(const MatchBot&) = delete;

  // Starts watching the screens every frame.
  void Start();
  void SetDoneAction(std::function<void()> done) { done_ = std::move(done); }
  int GetMatchesPlayed() const { return played_; }
  int GetAnswersGiven() const { return answers_; }
  bool IsSignedIn() const { return signedIn_; }
  bool IsFinished() const { return finished_; }

  // Presses and (next frame) releases a widget at its centre through the touch path.
  void Tap(vx::Node* widget);

 private:
  void Update(float dt);
  // Answers an open message box; true while one is open.
  bool CloseNotice();
  // Pages through the tutorial, and presses the top bar's sign-in buttons (closing the stage
  // list that hides them, and opening it again once logged in); true while it is busy.
  bool SignInFirst();
  // Turns the village to the stage building and presses it; false when there is none.
  bool OpenStages();
  void OnHome(float dt);
  void OnBattle(float dt);
  void Touch(vx::TouchPhase phase, vx::Vec2 point);
  void Finish();

  Options options_;
  std::function<void()> done_;
  int played_ = 0;
  int answers_ = 0;
  int answeredIndex_ = -1;
  float answerTimer_ = 0;
  float homeTimer_ = 0;                              // game time since the stage press
  std::chrono::steady_clock::time_point pressedAt_;  // real time of the stage press
  bool selected_ = false;
  bool resultHandled_ = false;
  bool releasePending_ = false;
  vx::Vec2 releaseAt_;
  bool leaving_ = false;  // the last match is over: done once home
  bool signedIn_ = false;
  bool signInPressed_ = false;
  bool reopenStages_ = false;
  std::chrono::steady_clock::time_point signInStart_;
  bool finished_ = false;
};
