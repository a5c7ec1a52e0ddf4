#include "data/StandardSaveData.h"

#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
constexpr float kDefaultCoin = 0.0f;
constexpr int kDefaultLevel = 1;
constexpr int kFlagFalse = 0;
constexpr int kFlagTrue = 1;

bool LoadFlag(std::string_view key) { return PlayerPrefs::GetInt(key, kFlagFalse) == kFlagTrue; }
void SaveFlag(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? kFlagTrue : kFlagFalse); }
}  // namespace

float StandardSaveData::LoadCoin() { return PlayerPrefs::GetFloat(KeyCoin, kDefaultCoin); }
void StandardSaveData::SaveCoin(float coin) { PlayerPrefs::SetFloat(KeyCoin, coin); }

int StandardSaveData::LoadStageLevel() { return PlayerPrefs::GetInt(KeyStageLevel, kDefaultLevel); }
void StandardSaveData::SaveStageLevel(int stageLevel) { PlayerPrefs::SetInt(KeyStageLevel, stageLevel); }

int StandardSaveData::LoadAttackLevel() { return PlayerPrefs::GetInt(KeyAttackLevel, kDefaultLevel); }
void StandardSaveData::SaveAttackLevel(int attackLevel) { PlayerPrefs::SetInt(KeyAttackLevel, attackLevel); }

int StandardSaveData::LoadRapidFireLevel() { return PlayerPrefs::GetInt(KeyRapidFireLevel, kDefaultLevel); }
void StandardSaveData::SaveRapidFireLevel(int rapidFireLevel) {
  PlayerPrefs::SetInt(KeyRapidFireLevel, rapidFireLevel);
}

int StandardSaveData::LoadBarrierLevel() { return PlayerPrefs::GetInt(KeyBarrierLevel, kDefaultLevel); }
void StandardSaveData::SaveBarrierLevel(int BarrierLevel) { PlayerPrefs::SetInt(KeyBarrierLevel, BarrierLevel); }

bool StandardSaveData::LoadIsSoundMute() { return LoadFlag(KeyIsSoundMute); }
void StandardSaveData::SaveIsSoundMute(bool isSoundMute) { SaveFlag(KeyIsSoundMute, isSoundMute); }

bool StandardSaveData::LoadIsVibrationMute() { return LoadFlag(KeyIsVibrationMute); }
void StandardSaveData::SaveIsVibrationMute(bool isVibrationMute) { SaveFlag(KeyIsVibrationMute, isVibrationMute); }
