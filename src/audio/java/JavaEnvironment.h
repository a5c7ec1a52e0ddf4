#pragma once
// Our small window onto Java, just what the OS bridges need: a class handle by name, static
// fields, and static or instance calls with boxed arguments. Signatures are built from the
// arguments' types and the declared return type, so a call names the Java overload exactly.
// Implementations: JNI on Android (JniJavaEnvironment), a recording fake for tests
// (RecordingJavaEnvironment), and the desktop default that logs (DesktopJavaEnvironment).
// Failures never throw: a missing class, field or method, or a Java exception, gives a null
// handle, no value or a void result. Every handle returned is the caller's to Release.
// Main thread only.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "audio/java/JavaRef.h"
#include "audio/java/JavaValue.h"

class JavaEnvironment {
 public:
  // The engine's Android player class. Its static "currentActivity" is the running activity;
  // with SDL that is the activity SDL hands the native side, which the JNI environment gives
  // out under this name.
  static constexpr std::string_view kPlayerClassName = "org.libsdl.app.SDLActivity";

  virtual ~JavaEnvironment() = default;

  // className in dotted form ("android.os.Build$VERSION"); null when the class does not exist.
  virtual JavaRef FindClass(std::string_view className) = 0;
  virtual std::optional<std::int32_t> GetStaticIntField(JavaRef javaClass, std::string_view field) = 0;
  // fieldClass: the field's declared class, dotted.
  virtual JavaRef GetStaticObjectField(JavaRef javaClass, std::string_view field, std::string_view fieldClass) = 0;
  // returnClass names the declared class of an object result (ignored for other types).
  virtual JavaValue CallStaticMethod(JavaRef javaClass, std::string_view method, JavaType returnType,
                                     std::string_view returnClass, std::span<const JavaValue> args) = 0;
  virtual JavaValue CallMethod(JavaRef object, std::string_view method, JavaType returnType,
                               std::string_view returnClass, std::span<const JavaValue> args) = 0;
  // Null handles are ignored.
  virtual void Release(JavaRef ref) = 0;

  // The environment the game talks to: the one set last, else the desktop one, which logs.
  static JavaEnvironment& Current();
  // Not owned; nullptr goes back to the desktop default. The Android entry point sets its
  // JNI environment here before the first scene.
  static void SetCurrent(JavaEnvironment* environment);
};
