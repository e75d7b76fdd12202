// What the Java host calls into the game: results of the calls it carries and of its own work
// (video rewards, farm time). Text arrives as modified UTF-8 and is copied before the Java
// strings are released. The common result and the farm time may come from any thread; the
// service manager posts them to the game thread itself. The others change game state and are
// called by the host on the game thread.
#include <jni.h>

#include <string>

#include "Base/MySingleton.h"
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

}  // namespace

extern "C" {

// Carries only numbers, so the Java environment is not needed; kind and code go through unchanged.
JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CCommonResult(JNIEnv*, jclass, jint kind, jint code) {
  Service()->APICommonFinish(kind, code);
}

// Arguments are matched by position alone. Many neighbours share a type, such as allGames,
// winGames, allQAs and winQAs, so a swapped pair would still compile; check the order against both
// the Java declaration and UpdateData when changing it.
JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CUpdateData(
    JNIEnv* env, jclass, jstring name, jstring ownRoles, jint roleID, jstring skills, jint exp, jlong coins,
    jint diamonds, jint allGames, jint winGames, jint allQAs, jint winQAs, jlong winMoney, jint friends,
    jstring extra) {
  // ToText turns a null Java string into an empty one, so the service gets a valid pointer but
  // cannot tell null from empty.
  const std::string nameText = vxjni::ToText(env, name);
  const std::string rolesText = vxjni::ToText(env, ownRoles);
  const std::string skillText = vxjni::ToText(env, skills);
  const std::string extraText = vxjni::ToText(env, extra);
  // roleID and friends are cut to 16 bits here and must lie in 0 to 65535; 65537 would arrive as
  // 1. The money values stay 64 bits wide.
  Service()->UpdateData(nameText.c_str(), rolesText.c_str(), static_cast<uint16_t>(roleID), skillText.c_str(),
                        exp, coins, diamonds, allGames, winGames, allQAs, winQAs, winMoney,
                        static_cast<uint16_t>(friends), extraText.c_str());
}

// Both texts have the same type, so only their order tells the account from the Facebook object.
JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CCreateFinish(JNIEnv* env, jclass, jstring accountID,
                                                                     jstring facebookObjectID) {
  const std::string account = vxjni::ToText(env, accountID);
  const std::string object = vxjni::ToText(env, facebookObjectID);
  Service()->CreateAccountFinish(account.c_str(), object.c_str());
}

// The roles come after the diamonds here, unlike in J2CUpdateData, where they follow the name.
JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CGetFBID(JNIEnv* env, jclass, jstring facebookObjectID,
                                                                jint level, jlong coins, jint diamonds,
                                                                jstring ownRoles, jint allGames,
                                                                jint winGames) {
  const std::string object = vxjni::ToText(env, facebookObjectID);
  const std::string roles = vxjni::ToText(env, ownRoles);
  Service()->GetFBIDFinish(object.c_str(), level, coins, diamonds, roles.c_str(), allGames, winGames);
}

// A null ID reaches LinkFinish as empty text, so the call is still delivered.
JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CLinkFinish(JNIEnv* env, jclass,
                                                                   jstring facebookObjectID) {
  const std::string object = vxjni::ToText(env, facebookObjectID);
  Service()->LinkFinish(object.c_str());
}

// The number is passed on in seconds, unscaled. The cast bridges jlong and int64_t, which have the
// same width but may be different C++ types.
JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CFarmMoneyFinish(JNIEnv*, jclass, jlong seconds) {
  Service()->FarmMoneyFinish(static_cast<int64_t>(seconds));
}

// Carries a single name, role and value, so a list of entries takes a call for each. The role
// keeps its full 32 bits here.
JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CLeaderboardResult(JNIEnv* env, jclass, jint key,
                                                                          jstring name, jint roleID,
                                                                          jlong value) {
  const std::string nameText = vxjni::ToText(env, name);
  Service()->LeaderboardResult(key, nameText.c_str(), roleID, value);
}

// The name is copied first and stays alive in its local until the service returns.
JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CGetEnemyResult(JNIEnv* env, jclass, jstring name,
                                                                       jint level, jint roleID,
                                                                       jint buffScore) {
  const std::string nameText = vxjni::ToText(env, name);
  Service()->GetEnemyResult(nameText.c_str(), level, roleID, buffScore);
}

// The ID comes before the name, and the five numbers follow in the order the service takes them;
// winMoney alone is 64 bits wide.
JNIEXPORT void JNICALL Java_org_vantorix_game_JniItf_J2CGetFriendResult(JNIEnv* env, jclass,
                                                                        jstring facebookID, jstring name,
                                                                        jint level, jint roleID,
                                                                        jint allGames, jint winGames,
                                                                        jlong winMoney) {
  const std::string id = vxjni::ToText(env, facebookID);
  const std::string nameText = vxjni::ToText(env, name);
  Service()->GetFriendResult(id.c_str(), nameText.c_str(), level, roleID, allGames, winGames, winMoney);
}

}  // extern "C"
