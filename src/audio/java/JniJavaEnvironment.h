#pragma once
// The Java environment of Android builds, over JNI on the main thread. The Android entry point
// makes one from SDL's JNIEnv and activity and sets it as JavaEnvironment::Current():
//   auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
//   auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
//   static JniJavaEnvironment java(env, activity);  // keeps its own global reference
//   env->DeleteLocalRef(activity);
//   JavaEnvironment::SetCurrent(&java);
// Handles are JNI global references. Every Java exception is cleared and turns the call into
// a failure (null, no value, void).
// Only Android builds compile this; elsewhere the header declares nothing.
#ifdef __ANDROID__
#include <jni.h>

#include "audio/java/JavaEnvironment.h"

class JniJavaEnvironment : public JavaEnvironment {
 public:
  JniJavaEnvironment(JNIEnv* env, jobject activity);
  ~JniJavaEnvironment() override;
  JniJavaEnvironment(const JniJavaEnvironment&) = delete;
  JniJavaEnvironment& operator=(const JniJavaEnvironment&) = delete;

  JavaRef FindClass(std::string_view className) override;
  std::optional<std::int32_t> GetStaticIntField(JavaRef javaClass, std::string_view field) override;
  JavaRef GetStaticObjectField(JavaRef javaClass, std::string_view field, std::string_view fieldClass) override;
  JavaValue CallStaticMethod(JavaRef javaClass, std::string_view method, JavaType returnType,
                             std::string_view returnClass, std::span<const JavaValue> args) override;
  JavaValue CallMethod(JavaRef object, std::string_view method, JavaType returnType, std::string_view returnClass,
                       std::span<const JavaValue> args) override;
  void Release(JavaRef ref) override;

 private:
  JavaValue Invoke(bool isStatic, JavaRef target, std::string_view method, JavaType returnType,
                   std::string_view returnClass, std::span<const JavaValue> args);
  bool Failed();
  JavaRef Keep(jobject local);

  JNIEnv* _env;
  jobject _activity;  //!< global reference
};
#endif
