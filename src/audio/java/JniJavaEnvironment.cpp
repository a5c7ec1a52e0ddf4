/*
 * Carries out the JavaEnvironment calls through JNI, on Android only. Objects and classes that JNI
 * returns as local references pass through Keep, which turns them into global ones, so a JavaRef
 * stays valid across native calls until Release. Static and instance calls meet in Invoke, which
 * builds the signature, finds the method, converts the arguments, makes the call and boxes the
 * result. After a step that can throw, Failed clears the Java exception, and the caller gets an
 * empty result instead.
 */
#ifdef __ANDROID__
#include "audio/java/JniJavaEnvironment.h"

#include <string>
#include <vector>

namespace {
// Reverses the cast in Keep: the id is the global reference's pointer bits, widened to 64 bits.
jobject ToObject(JavaRef ref) { return reinterpret_cast<jobject>(static_cast<std::uintptr_t>(ref.id)); }

// JNI's FindClass wants "android/os/VibrationEffect", without the L and the semicolon that a
// descriptor has.
std::string SlashName(std::string_view dotted) {
  std::string name(dotted);
  for (char& c : name) c = c == '.' ? '/' : c;
  return name;
}
}  // namespace

// The activity gets a global reference of its own, since a local one would end with the native
// call that passed it in. A JNIEnv belongs to one thread, so this object has to be used and
// destroyed on the thread that env came from.
JniJavaEnvironment::JniJavaEnvironment(JNIEnv* env, jobject activity)
    : _env(env), _activity(env->NewGlobalRef(activity)) {}

JniJavaEnvironment::~JniJavaEnvironment() { _env->DeleteGlobalRef(_activity); }

// Clears what it finds, so it reports an exception only once; a second call right after it returns
// false. The clearing matters because most JNI functions must not be called while an exception is
// pending.
bool JniJavaEnvironment::Failed() {
  if (!_env->ExceptionCheck()) return false;
  _env->ExceptionClear();
  return true;
}

// Takes over the local reference, which the caller must not use afterwards. Deleting it at once
// keeps the local reference table from filling up in native code that seldom returns to Java.
JavaRef JniJavaEnvironment::Keep(jobject local) {
  if (local == nullptr) return {};
  jobject global = _env->NewGlobalRef(local);
  _env->DeleteLocalRef(local);
  return JavaRef{static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(global))};
}

JavaRef JniJavaEnvironment::FindClass(std::string_view className) {
  // A thread SDL attached finds only system classes by name; the activity knows its own.
  if (className == kPlayerClassName) return Keep(_env->GetObjectClass(_activity));
  jclass found = _env->FindClass(SlashName(className).c_str());
  // For an unknown class JNI raises an exception as well as returning null, so it has to be
  // cleared here.
  if (Failed()) return {};
  return Keep(found);
}

std::optional<std::int32_t> JniJavaEnvironment::GetStaticIntField(JavaRef javaClass, std::string_view field) {
  if (javaClass.IsNull()) return std::nullopt;
  jclass cls = static_cast<jclass>(ToObject(javaClass));
  // The std::string copy supplies the terminating zero that JNI needs and a string_view does not
  // promise. "I" makes the lookup match int fields only.
  jfieldID id = _env->GetStaticFieldID(cls, std::string(field).c_str(), "I");
  if (Failed() || id == nullptr) return std::nullopt;
  const jint value = _env->GetStaticIntField(cls, id);
  if (Failed()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

JavaRef JniJavaEnvironment::GetStaticObjectField(JavaRef javaClass, std::string_view field,
                                                 std::string_view fieldClass) {
  if (javaClass.IsNull()) return {};
  jclass cls = static_cast<jclass>(ToObject(javaClass));
  jfieldID id = _env->GetStaticFieldID(cls, std::string(field).c_str(),
                                       JavaValue::Descriptor(JavaType::Object, fieldClass).c_str());
  // Failed comes first so that a pending exception is cleared even when the id is null; the
  // fallback below makes further JNI calls.
  if (!Failed() && id != nullptr) {
    jobject value = _env->GetStaticObjectField(cls, id);
    if (!Failed()) return Keep(value);
  }
  // SDL's activity class has no such field; the activity SDL gave us is the one meant.
  if (field == "currentActivity") return Keep(_env->NewLocalRef(_activity));
  return {};
}

JavaValue JniJavaEnvironment::CallStaticMethod(JavaRef javaClass, std::string_view method, JavaType returnType,
                                               std::string_view returnClass, std::span<const JavaValue> args) {
  return Invoke(true, javaClass, method, returnType, returnClass, args);
}

JavaValue JniJavaEnvironment::CallMethod(JavaRef object, std::string_view method, JavaType returnType,
                                         std::string_view returnClass, std::span<const JavaValue> args) {
  return Invoke(false, object, method, returnType, returnClass, args);
}

// For a static call target is the class itself, otherwise the object. A void result can mean a
// null target, a missing method, a Java exception or a method that returns nothing.
JavaValue JniJavaEnvironment::Invoke(bool isStatic, JavaRef target, std::string_view method, JavaType returnType,
                                     std::string_view returnClass, std::span<const JavaValue> args) {
  if (target.IsNull()) return {};
  // The signature must match the Java overload exactly. A Long and an Int argument with a
  // VibrationEffect result give "(JI)Landroid/os/VibrationEffect;", so an Int passed where Java
  // declares long finds no method.
  std::string signature = "(";
  for (const JavaValue& arg : args) signature += arg.Descriptor();
  signature += ")" + JavaValue::Descriptor(returnType, returnClass);

  jobject object = ToObject(target);
  jclass cls = isStatic ? static_cast<jclass>(object) : _env->GetObjectClass(object);
  jmethodID id = isStatic ? _env->GetStaticMethodID(cls, std::string(method).c_str(), signature.c_str())
                          : _env->GetMethodID(cls, std::string(method).c_str(), signature.c_str());
  // Only the class fetched by GetObjectClass is ours to drop; in a static call cls is the caller's
  // own handle.
  if (!isStatic) _env->DeleteLocalRef(cls);
  if (Failed() || id == nullptr) return {};

  // Strings and arrays become local references for the call only.
  std::vector<jvalue> values(args.size());
  // Remembers what this call created, for deletion after it. Object arguments are left out, since
  // their handles still belong to the caller.
  std::vector<jobject> locals;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const JavaValue& arg = args[i];
    switch (arg.Type()) {
      case JavaType::Void:
        values[i].l = nullptr;
        break;
      case JavaType::Boolean:
        values[i].z = arg.AsBoolean() ? JNI_TRUE : JNI_FALSE;
        break;
      case JavaType::Int:
        // Each case fills the union member that belongs to the argument's descriptor, because Java
        // reads the argument by the signature: i for "I", j for "J".
        values[i].i = arg.AsInt();
        break;
      case JavaType::Long:
        values[i].j = arg.AsLong();
        break;
      case JavaType::Object:
        values[i].l = ToObject(arg.AsObject());
        break;
      case JavaType::String: {
        jstring text = _env->NewStringUTF(arg.AsString().c_str());
        locals.push_back(text);
        values[i].l = text;
        break;
      }
      case JavaType::IntArray: {
        const std::vector<std::int32_t> items = arg.AsIntArray();
        jintArray array = _env->NewIntArray(static_cast<jsize>(items.size()));
        // Copies the items into the Java array, so the temporary vector may go away before the
        // call.
        _env->SetIntArrayRegion(array, 0, static_cast<jsize>(items.size()),
                                reinterpret_cast<const jint*>(items.data()));
        locals.push_back(array);
        values[i].l = array;
        break;
      }
      case JavaType::LongArray: {
        const std::vector<std::int64_t> items = arg.AsLongArray();
        jlongArray array = _env->NewLongArray(static_cast<jsize>(items.size()));
        _env->SetLongArrayRegion(array, 0, static_cast<jsize>(items.size()),
                                 reinterpret_cast<const jlong*>(items.data()));
        locals.push_back(array);
        values[i].l = array;
        break;
      }
    }
  }

  JavaValue result;
  jclass staticClass = static_cast<jclass>(object);
  switch (returnType) {
    case JavaType::Void:
      isStatic ? _env->CallStaticVoidMethodA(staticClass, id, values.data())
               : _env->CallVoidMethodA(object, id, values.data());
      break;
    case JavaType::Boolean:
      result = JavaValue::Boolean((isStatic ? _env->CallStaticBooleanMethodA(staticClass, id, values.data())
                                            : _env->CallBooleanMethodA(object, id, values.data())) == JNI_TRUE);
      break;
    case JavaType::Int:
      result = JavaValue::Int(isStatic ? _env->CallStaticIntMethodA(staticClass, id, values.data())
                                       : _env->CallIntMethodA(object, id, values.data()));
      break;
    case JavaType::Long:
      result = JavaValue::Long(isStatic ? _env->CallStaticLongMethodA(staticClass, id, values.data())
                                        : _env->CallLongMethodA(object, id, values.data()));
      break;
    case JavaType::String: {
      auto text = static_cast<jstring>(isStatic ? _env->CallStaticObjectMethodA(staticClass, id, values.data())
                                                : _env->CallObjectMethodA(object, id, values.data()));
      // The exception check has to come before the string is touched, as GetStringUTFChars must
      // not run with one pending.
      if (!Failed() && text != nullptr) {
        const char* chars = _env->GetStringUTFChars(text, nullptr);
        if (chars != nullptr) {
          // Copies the characters into a std::string, so they can be released right afterwards.
          result = JavaValue::String(chars);
          _env->ReleaseStringUTFChars(text, chars);
        }
        _env->DeleteLocalRef(text);
      }
      break;
    }
    default: {
      // Objects and arrays come back as handles.
      jobject value = isStatic ? _env->CallStaticObjectMethodA(staticClass, id, values.data())
                               : _env->CallObjectMethodA(object, id, values.data());
      // A Java null comes back as an Object value with a null handle, not as void. A handle that
      // is not null is a new global reference, which the caller has to release.
      if (!Failed()) result = JavaValue::Object(Keep(value), returnClass);
      break;
    }
  }
  // DeleteLocalRef is among the few JNI functions allowed while an exception is pending, so the
  // clean-up can go before the check.
  for (jobject local : locals) _env->DeleteLocalRef(local);
  // Discards the meaningless value a primitive call returns when it throws. The string and object
  // cases have already cleared their exception by now, and their result simply stayed void.
  if (Failed()) return {};
  return result;
}

// Expects a handle that came from Keep, and only once: DeleteGlobalRef ends the reference, and
// each copy of the JavaRef is invalid from then on.
void JniJavaEnvironment::Release(JavaRef ref) {
  if (!ref.IsNull()) _env->DeleteGlobalRef(ToObject(ref));
}
#endif
