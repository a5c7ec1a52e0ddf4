#pragma once
// The only code that knows the persisted keys, their types and their defaults. Every call goes
// straight to the preference store (no cache), so a save is seen by the very next load.
//
// A save returns false when the value could not be made durable; the store still keeps it for
// the run and tells the player once, so callers go on as if it had been saved.
//
// Whatever the store holds, the game stays playable: a level or stage below 1 loads as 1 and a
// coin balance that is not a finite number loads as 0, with a warning naming the key (once per
// key and store). The repaired value is written only when the game next saves that key.
#include <cstdint>
#include <string_view>

class StandardSaveData {
 public:
  static constexpr std::string_view KeyCoin = "Coin";
  static constexpr std::string_view KeyStageLevel = "StageLevel";
  static constexpr std::string_view KeyAttackLevel = "AttackLevel";
  static constexpr std::string_view KeyRapidFireLevel = "RapidFireLevel";
  static constexpr std::string_view KeyBarrierLevel = "BarrierLevel";
  static constexpr std::string_view KeyIsSoundMute = "IsSoundMute";
  static constexpr std::string_view KeyIsVibrationMute = "IsVibrationMute";

  StandardSaveData() = delete;

  // The balance stays a 32-bit float end to end: whole numbers past 2^24 are not exact.
  static float LoadCoin();
  static bool SaveCoin(float coin);

  // Levels and the stage are stored as given.
  static int LoadStageLevel();
  static bool SaveStageLevel(int stageLevel);
  static int LoadAttackLevel();
  static bool SaveAttackLevel(int attackLevel);
  static int LoadRapidFireLevel();
  static bool SaveRapidFireLevel(int rapidFireLevel);
  static int LoadBarrierLevel();
  static bool SaveBarrierLevel(int BarrierLevel);

  // A purchase: the level under levelKey (one of the three level keys) and the balance left
  // after paying, saved together or not at all, so a level is never paid for without being kept.
  static bool SaveLevelAndCoin(std::string_view levelKey, int level, float coin);

  // Flags are stored as 1 or 0; only a stored 1 reads as true.
  static bool LoadIsSoundMute();
  static bool SaveIsSoundMute(bool isSoundMute);
  static bool LoadIsVibrationMute();
  static bool SaveIsVibrationMute(bool isVibrationMute);
};
