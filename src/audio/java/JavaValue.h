#pragma once
// A boxed Java argument or result: primitive, string, object (with the Java class it is passed
// as, which the call signature needs) or a primitive array. A default value is void, which is
// also what a failed call returns. Class names are not copied: pass names that outlive the
// value (string literals, as every caller does), so boxing an object never allocates.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "audio/java/JavaRef.h"

enum class JavaType { Void, Boolean, Int, Long, String, Object, IntArray, LongArray };

class JavaValue {
 public:
  JavaValue() = default;
  static JavaValue Boolean(bool value);
  static JavaValue Int(std::int32_t value);
  static JavaValue Long(std::int64_t value);
  static JavaValue String(std::string value);
  // className in Java's dotted form: "android.os.VibrationEffect".
  static JavaValue Object(JavaRef value, std::string_view className);
  static JavaValue IntArray(std::vector<std::int32_t> value);
  static JavaValue LongArray(std::vector<std::int64_t> value);

  JavaType Type() const { return _type; }
  bool IsVoid() const { return _type == JavaType::Void; }
  // Each reads its own kind and answers the zero value for any other kind.
  bool AsBoolean() const;
  std::int32_t AsInt() const;
  std::int64_t AsLong() const;
  std::string AsString() const;
  JavaRef AsObject() const;
  std::vector<std::int32_t> AsIntArray() const;
  std::vector<std::int64_t> AsLongArray() const;
  std::string_view ClassName() const { return _className; }

  // The JNI type descriptor: "Z", "I", "J", "Ljava/lang/String;", "[I", "[J", "V",
  // "Landroid/os/VibrationEffect;".
  std::string Descriptor() const { return Descriptor(_type, _className); }
  static std::string Descriptor(JavaType type, std::string_view className);
  // For logs: 40, "vibrator", [0, 40], android.os.VibrationEffect#3, void.
  std::string ToString() const;

  bool operator==(const JavaValue&) const = default;

 private:
  using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, JavaRef,
                               std::vector<std::int32_t>, std::vector<std::int64_t>>;
  JavaValue(JavaType type, Storage value, std::string_view className = {})
      : _type(type), _value(std::move(value)), _className(className) {}

  JavaType _type = JavaType::Void;
  Storage _value;
  std::string_view _className;
};
