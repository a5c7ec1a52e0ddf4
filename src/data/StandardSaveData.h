#pragma once
// The only code that knows the persisted keys, their types and their defaults. Every call goes
// straight to the preference store (no cache), so a save is seen by the very next load.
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
  static void SaveCoin(float coin);

  // Levels and the stage are stored as given; range checks belong to the formulas and panels.
  static int LoadStageLevel();
  static void SaveStageLevel(int stageLevel);
  static int LoadAttackLevel();
  static void SaveAttackLevel(int attackLevel);
  static int LoadRapidFireLevel();
  static void SaveRapidFireLevel(int rapidFireLevel);
  static int LoadBarrierLevel();
  static void SaveBarrierLevel(int BarrierLevel);

  // Flags are stored as 1 or 0; only a stored 1 reads as true.
  static bool LoadIsSoundMute();
  static void SaveIsSoundMute(bool isSoundMute);
  static bool LoadIsVibrationMute();
  static void SaveIsVibrationMute(bool isVibrationMute);
};
