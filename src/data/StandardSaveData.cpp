/*
 * Turns typed loads and saves into calls on PlayerPrefs, keeping no balance, level or flag here.
 * Level and coin loads check what the store returns and hand back a default in place of an
 * unusable value, without writing to the store. Saves pass their value on and return the store's
 * own result.
 */
#include "data/StandardSaveData.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
constexpr float kDefaultCoin = 0.0f;
constexpr int kDefaultLevel = 1;
constexpr int kFlagFalse = 0;
constexpr int kFlagTrue = 1;

// Loads run every frame: one warning per key for as long as the same store is active.
void WarnRepaired(std::string_view key, const std::string& stored, const std::string& used) {
  // Both statics outlive the call. A changed store generation empties the set, so a newly active
  // store gets its own warnings for the same keys.
  static std::uint64_t generation = 0;
  static std::set<std::string, std::less<>> warned;
  if (generation != PlayerPrefs::StoreGeneration()) {
    generation = PlayerPrefs::StoreGeneration();
    warned.clear();
  }
  if (!warned.emplace(key).second) return;
  std::string message = "Saved \"";
  message.append(key);
  message += "\" holds " + stored + ", which the game cannot use; " + used + " is used until it is saved again";
  engine::Log::Warning(message);
}

// There is a lower limit only: a stored 0 or -3 gives 1 with a warning, while 7 or 7000 passes
// through.
int LoadLevel(std::string_view key) {
  const int level = PlayerPrefs::GetInt(key, kDefaultLevel);
  if (level >= kDefaultLevel) return level;
  WarnRepaired(key, std::to_string(level), std::to_string(kDefaultLevel));
  return kDefaultLevel;
}

bool LoadFlag(std::string_view key) { return PlayerPrefs::GetInt(key, kFlagFalse) == kFlagTrue; }
bool SaveFlag(std::string_view key, bool value) { return PlayerPrefs::SetInt(key, value ? kFlagTrue : kFlagFalse); }
}  // namespace

float StandardSaveData::LoadCoin() {
  const float coin = PlayerPrefs::GetFloat(KeyCoin, kDefaultCoin);
  // Only NaN and the infinities are replaced; a finite negative balance is returned as it is.
  if (std::isfinite(coin)) return coin;
  // NaN must be tested first: it compares false with 0 and would otherwise be reported as
  // -infinity.
  WarnRepaired(KeyCoin, std::isnan(coin) ? "no number" : (coin > 0.0f ? "+infinity" : "-infinity"), "0");
  return kDefaultCoin;
}
bool StandardSaveData::SaveCoin(float coin) { return PlayerPrefs::SetFloat(KeyCoin, coin); }

int StandardSaveData::LoadStageLevel() { return LoadLevel(KeyStageLevel); }
bool StandardSaveData::SaveStageLevel(int stageLevel) { return PlayerPrefs::SetInt(KeyStageLevel, stageLevel); }

int StandardSaveData::LoadAttackLevel() { return LoadLevel(KeyAttackLevel); }
bool StandardSaveData::SaveAttackLevel(int attackLevel) { return PlayerPrefs::SetInt(KeyAttackLevel, attackLevel); }

int StandardSaveData::LoadRapidFireLevel() { return LoadLevel(KeyRapidFireLevel); }
bool StandardSaveData::SaveRapidFireLevel(int rapidFireLevel) {
  return PlayerPrefs::SetInt(KeyRapidFireLevel, rapidFireLevel);
}

int StandardSaveData::LoadBarrierLevel() { return LoadLevel(KeyBarrierLevel); }
bool StandardSaveData::SaveBarrierLevel(int BarrierLevel) { return PlayerPrefs::SetInt(KeyBarrierLevel, BarrierLevel); }

bool StandardSaveData::SaveLevelAndCoin(std::string_view levelKey, int level, float coin) {
  // One call carries both entries; two separate saves could keep the new level with the old
  // balance, or the reverse.
  return PlayerPrefs::SetAll({{levelKey, level}, {KeyCoin, coin}});
}

bool StandardSaveData::LoadIsSoundMute() { return LoadFlag(KeyIsSoundMute); }
bool StandardSaveData::SaveIsSoundMute(bool isSoundMute) { return SaveFlag(KeyIsSoundMute, isSoundMute); }

bool StandardSaveData::LoadIsVibrationMute() { return LoadFlag(KeyIsVibrationMute); }
bool StandardSaveData::SaveIsVibrationMute(bool isVibrationMute) {
  return SaveFlag(KeyIsVibrationMute, isVibrationMute);
}
