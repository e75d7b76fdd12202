// What the Java host calls into the game: results of the calls it carries and of its own work
// (video rewards, farm time). Text arrives from the VM as UTF-16 and is stored as UTF-8. The
// common result and the farm time may come from any thread; the service manager posts them to
// the game thread itself. The others change game state and are called by the host on the game
// thread. An entry whose text is too long, or whose number does not fit the game's field, does
// nothing and says so in the log.
#include <jni.h>

#include <array>
#include <cstdint>
#include <string>

#include "Base/MySingleton.h"
#include "Engine/base/Log.h"
#include "Service/MyServiceMgr.h"
#include "jni/JniHost.h"

namespace {

// Forwards calls from the Java class JniItf to the one service manager, holding no state of its
// own. Each entry copies its Java strings into local std::strings, then hands over their character
// pointers with the numbers. Those pointers die when the entry returns, so the service must copy
// any text it keeps. The Java VM finds the entries by their exported names, so a rename has to be
// made on both sides.
MyServiceMgr* Service() {
  return MySingleton<MyServiceMgr>::GetInstance();
}

template <size_t N>
using Texts = std::array<std::string, N>;

// Reads the entry's string arguments, in order; false when one cannot be taken.
template <size_t N>
bool ReadTexts(JNIEnv* env, const char* entry, const std::array<jstring, N>& values, Texts<N>& texts) {
  for (size_t n = 0; n < N; ++n) {
    std::optional<std::string> text = vxjni::ToText(env, values[n]);
    if (!text) {
      vx::EngineLog(vx::LogPriority::kWarn, "%s: text argument %zu not taken", entry, n + 1);
      return false;
    }
    texts[n] = std::move(*text);
  }
  return true;
}

// The game keeps these as 16-bit unsigned numbers.
bool FitsUnsigned16(const char* entry, const char* what, jint value) {
  if (value >= 0 && value <= UINT16_MAX) return true;
  vx::EngineLog(vx::LogPriority::kWarn, "%s: %s %d is out of range", entry, what, static_cast<int>(value));
  return false;
}

}  // namespace

extern "C" {

// Carries only numbers, so the Java environment is not needed; kind and code go through unchanged.
JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CCommonResult(JNIEnv*, jclass, jint kind, jint code) {
  Service()->APICommonFinish(kind, code);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CUpdateData(
    JNIEnv* env, jclass, jstring name, jstring ownRoles, jint roleID, jstring skills, jint exp, jlong coins,
    jint diamonds, jint allGames, jint winGames, jint allQAs, jint winQAs, jlong winMoney, jint friends,
    jstring extra) {
  constexpr const char* kEntry = "J2CUpdateData";
  Texts<4> t;
  if (!ReadTexts<4>(env, kEntry, {name, ownRoles, skills, extra}, t) ||
      !FitsUnsigned16(kEntry, "role", roleID) || !FitsUnsigned16(kEntry, "friend count", friends))
    return;
  Service()->UpdateData(t[0].c_str(), t[1].c_str(), static_cast<uint16_t>(roleID), t[2].c_str(), exp, coins,
                        diamonds, allGames, winGames, allQAs, winQAs, winMoney,
                        static_cast<uint16_t>(friends), t[3].c_str());
}

JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CCreateFinish(JNIEnv* env, jclass, jstring accountID,
                                                                     jstring facebookObjectID) {
  Texts<2> t;
  if (ReadTexts<2>(env, "J2CCreateFinish", {accountID, facebookObjectID}, t))
    Service()->CreateAccountFinish(t[0].c_str(), t[1].c_str());
}

JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CGetFBID(JNIEnv* env, jclass, jstring facebookObjectID,
                                                                jint level, jlong coins, jint diamonds,
                                                                jstring ownRoles, jint allGames,
                                                                jint winGames) {
  Texts<2> t;
  if (ReadTexts<2>(env, "J2CGetFBID", {facebookObjectID, ownRoles}, t))
    Service()->GetFBIDFinish(t[0].c_str(), level, coins, diamonds, t[1].c_str(), allGames, winGames);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CLinkFinish(JNIEnv* env, jclass,
                                                                   jstring facebookObjectID) {
  Texts<1> t;
  if (ReadTexts<1>(env, "J2CLinkFinish", {facebookObjectID}, t)) Service()->LinkFinish(t[0].c_str());
}

// The number is passed on in seconds, unscaled. The cast bridges jlong and int64_t, which have the
// same width but may be different C++ types.
JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CFarmMoneyFinish(JNIEnv*, jclass, jlong seconds) {
  Service()->FarmMoneyFinish(static_cast<int64_t>(seconds));
}

JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CLeaderboardResult(JNIEnv* env, jclass, jint key,
                                                                          jstring name, jint roleID,
                                                                          jlong value) {
  Texts<1> t;
  if (ReadTexts<1>(env, "J2CLeaderboardResult", {name}, t))
    Service()->LeaderboardResult(key, t[0].c_str(), roleID, value);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CGetEnemyResult(JNIEnv* env, jclass, jstring name,
                                                                       jint level, jint roleID,
                                                                       jint buffScore) {
  Texts<1> t;
  if (ReadTexts<1>(env, "J2CGetEnemyResult", {name}, t))
    Service()->GetEnemyResult(t[0].c_str(), level, roleID, buffScore);
}

JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CGetFriendResult(JNIEnv* env, jclass,
                                                                        jstring facebookID, jstring name,
                                                                        jint level, jint roleID,
                                                                        jint allGames, jint winGames,
                                                                        jlong winMoney) {
  Texts<2> t;
  if (ReadTexts<2>(env, "J2CGetFriendResult", {facebookID, name}, t))
    Service()->GetFriendResult(t[0].c_str(), t[1].c_str(), level, roleID, allGames, winGames, winMoney);
}

}  // extern "C"
