// The game's event channel names and the other shared constant texts. Channel payloads are
// pointers into the sender's storage, valid only while listeners run.
#pragma once

#include <cstdint>

namespace MyEvent {

inline constexpr const char* kSceneChange = "eSceneChange";                // SceneChangeData
inline constexpr const char* kGameStateChange = "eGameStateChange";        // int32 GameStateType
inline constexpr const char* kControlUpdate = "eControlUpdate";            // int32 ControlType
inline constexpr const char* kLoadUpdate = "eLoadUpdate";                  // int32 percent 0..100
inline constexpr const char* kSetChange = "eSetChange";                    // none
inline constexpr const char* kSubjectStateChange = "eSubjectStateChange";  // defined, never sent
inline constexpr const char* kExpChange = "eExpChange";                    // ExpChangeData
inline constexpr const char* kMoneyChange = "eMoneyChange";                // int64 coin total
inline constexpr const char* kDiamondChange = "eDiamondChange";            // int32 diamond total
inline constexpr const char* kUpdateFarm = "eUpdateFarm";                  // none

}  // namespace MyEvent

// Payload of "eExpChange".
struct ExpChangeData {
  int32_t exp;
  uint16_t level;
};

namespace MyConst {

inline constexpr const char* kLocalManifest = "projectAndroid.manifest";
inline constexpr const char* kContentDir = "Res";
inline constexpr const char* kAnimTrue = "GameTrue";
inline constexpr const char* kAnimNoJumpTrue = "GameNoJumpTure";
inline constexpr const char* kAnimFalse = "GameFalse";
inline constexpr const char* kAnimNoJump = "GameNoJump";
inline constexpr const char* kSoundDir = "Sound/";
inline constexpr const char* kMusicExt = ".mp3";
inline constexpr const char* kEffectExt = ".ogg";
inline constexpr const char* kBarTall = "PAD02.png";  // bands above and below
inline constexpr const char* kBarWide = "PAD01.png";  // bands left and right
inline constexpr const char* kNull = "null";

}  // namespace MyConst
