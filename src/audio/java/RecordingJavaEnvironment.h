#pragma once
// A Java environment without Java: it simulates the slice of Android the bridges use (the
// player class's activity, Build$VERSION.SDK_INT, VibrationEffect, the vibrator service) at a
// settable API level, and records every lookup and call with its JNI signature. A call whose
// class, name and signature do not exist at that level is recorded as unresolved and returns
// void, as JNI would fail, so tests catch a wrong overload or a call the level lacks.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/java/JavaEnvironment.h"

class RecordingJavaEnvironment : public JavaEnvironment {
 public:
  enum class CallKind { FindClass, StaticField, StaticMethod, Method };
  struct Call {
    CallKind kind;
    std::string target;     //!< class name, or the class of the object called
    std::string name;       //!< class, field or method name
    std::string signature;  //!< JNI signature of a method, descriptor of a field
    std::vector<JavaValue> args;
    bool resolved;  //!< the class, field or method exists at this API level
  };

  explicit RecordingJavaEnvironment(int apiLevel = 26);

  int ApiLevel() const { return _apiLevel; }
  void SetApiLevel(int apiLevel) { _apiLevel = apiLevel; }
  void SetHasVibrator(bool hasVibrator) { _hasVibrator = hasVibrator; }
  void SetHasAmplitudeControl(bool hasAmplitudeControl) { _hasAmplitudeControl = hasAmplitudeControl; }

  const std::vector<Call>& Calls() const { return _calls; }
  // Calls of one kind with that name, in order.
  std::vector<Call> CallsNamed(CallKind kind, std::string_view name) const;
  void ClearCalls() { _calls.clear(); }
  // Handles given out and not released yet.
  std::size_t LiveHandleCount() const { return _handles.size(); }
  // What a handle stands for: its class, and for an effect how it was made.
  std::string Describe(JavaRef ref) const;

  JavaRef FindClass(std::string_view className) override;
  std::optional<std::int32_t> GetStaticIntField(JavaRef javaClass, std::string_view field) override;
  JavaRef GetStaticObjectField(JavaRef javaClass, std::string_view field, std::string_view fieldClass) override;
  JavaValue CallStaticMethod(JavaRef javaClass, std::string_view method, JavaType returnType,
                             std::string_view returnClass, std::span<const JavaValue> args) override;
  JavaValue CallMethod(JavaRef object, std::string_view method, JavaType returnType, std::string_view returnClass,
                       std::span<const JavaValue> args) override;
  void Release(JavaRef ref) override;

  static constexpr std::int32_t kDefaultAmplitude = -1;  //!< VibrationEffect.DEFAULT_AMPLITUDE

 protected:
  // Every lookup and call passes here; the default keeps it in Calls().
  virtual void OnCall(const Call& call);

 private:
  struct Handle {
    std::string className;
    std::string label;
  };
  JavaRef NewHandle(std::string className, std::string label);
  const Handle* FindHandle(JavaRef ref) const;
  // The class a call was made on, as the calls record it ("null" for an unknown reference).
  std::string ClassNameOf(JavaRef ref) const;
  static std::string Signature(JavaType returnType, std::string_view returnClass, std::span<const JavaValue> args);

  int _apiLevel;
  bool _hasVibrator = true;
  bool _hasAmplitudeControl = true;
  std::vector<Call> _calls;
  std::map<std::uint64_t, Handle> _handles;
  std::uint64_t _nextId = 1;
};
