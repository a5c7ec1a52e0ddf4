#pragma once
// The bridge to the Android vibrator service, through JavaEnvironment::Current(). It looks the
// activity, the vibrator and (API level 26+) VibrationEffect up once, on first access, and
// keeps those handles for the rest of the process. Each request reads the API level afresh
// and takes the effect-based call from 26 on, the legacy duration-only call below (there the
// strengths differ only in length). A missing vibrator or a failing call does nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "audio/java/JavaRef.h"
#include "audio/java/JavaValue.h"

class JavaEnvironment;

class AndroidVibration {
 public:
  static AndroidVibration* Instance();

  void WeakVibration();
  void MiddleVibration();
  void StrongVibration();
  void CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat);
  // Below API level 26 the amplitudes are dropped.
  void CreateWaveform(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>& amplitudes,
                      std::int32_t repeat);
  bool HasVibrator();
  // Below API level 26 false, without asking the OS.
  bool HasAmplituideControl();
  void Cancel();
  std::int32_t GetDefaultAmplitude() const { return defaultAmplitude; }

  // Forgets the instance and releases its handles, so the next Instance() looks everything up
  // again in the then current environment. For tests; the game keeps one for the whole run.
  static void ResetInstance();

  // The strengths: milliseconds and amplitude on the OS scale 1 to 255.
  static constexpr std::int64_t kWeakMilliseconds = 20;
  static constexpr std::int32_t kWeakAmplitude = 1;
  static constexpr std::int64_t kMiddleMilliseconds = 40;
  static constexpr std::int32_t kMiddleAmplitude = 40;
  static constexpr std::int64_t kStrongMilliseconds = 100;
  static constexpr std::int32_t kStrongAmplitude = 200;
  // First API level with VibrationEffect.
  static constexpr std::int32_t kVibrationEffectApiLevel = 26;

 private:
  AndroidVibration();

  void CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude);
  void CreateVibrationEffect(std::string_view function, std::span<const JavaValue> args);
  void OldVibrate(std::int64_t milliseconds);
  void OldVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
  static std::int32_t getSDKInt();

  static inline std::unique_ptr<AndroidVibration> instance;
  static inline JavaEnvironment* environment = nullptr;  //!< where the handles below live
  static inline JavaRef playerClass;
  static inline JavaRef vibrator;
  static inline JavaRef currentActivity;
  static inline JavaRef vibrationEffectClass;
  static inline std::int32_t defaultAmplitude = 0;
};
