/*
 * Boxes Java values as a type tag plus a variant, and turns them into JNI descriptors and log
 * text. The factories set tag and content together, so the two agree. The As methods go through
 * Read and look only at the content, while Descriptor and ToString choose by the tag.
 */
#include "audio/java/JavaValue.h"

#include <sstream>

namespace {
// Matches the stored type exactly and converts nothing: Int(40).AsLong() is 0, not 40. The
// fallback T{} is false, 0, an empty string or array, or the null handle.
template <class T>
T Read(const std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, JavaRef,
                          std::vector<std::int32_t>, std::vector<std::int64_t>>& value) {
  if (const T* found = std::get_if<T>(&value)) return *found;
  return T{};
}

// Separators go before every element but the first, so an empty array prints as [].
template <class T>
void WriteArray(std::ostringstream& out, const std::vector<T>& values) {
  out << '[';
  for (std::size_t i = 0; i < values.size(); ++i) out << (i == 0 ? "" : ", ") << values[i];
  out << ']';
}
}  // namespace

JavaValue JavaValue::Boolean(bool value) { return {JavaType::Boolean, value}; }
JavaValue JavaValue::Int(std::int32_t value) { return {JavaType::Int, value}; }
JavaValue JavaValue::Long(std::int64_t value) { return {JavaType::Long, value}; }
JavaValue JavaValue::String(std::string value) { return {JavaType::String, std::move(value)}; }
// Only a view of className is kept, so its characters must outlive the value and its copies.
JavaValue JavaValue::Object(JavaRef value, std::string_view className) { return {JavaType::Object, value, className}; }
JavaValue JavaValue::IntArray(std::vector<std::int32_t> value) { return {JavaType::IntArray, std::move(value)}; }
JavaValue JavaValue::LongArray(std::vector<std::int64_t> value) { return {JavaType::LongArray, std::move(value)}; }

bool JavaValue::AsBoolean() const { return Read<bool>(_value); }
std::int32_t JavaValue::AsInt() const { return Read<std::int32_t>(_value); }
std::int64_t JavaValue::AsLong() const { return Read<std::int64_t>(_value); }
std::string JavaValue::AsString() const { return Read<std::string>(_value); }
JavaRef JavaValue::AsObject() const { return Read<JavaRef>(_value); }
std::vector<std::int32_t> JavaValue::AsIntArray() const { return Read<std::vector<std::int32_t>>(_value); }
std::vector<std::int64_t> JavaValue::AsLongArray() const { return Read<std::vector<std::int64_t>>(_value); }

std::string JavaValue::Descriptor(JavaType type, std::string_view className) {
  switch (type) {
    case JavaType::Void:
      return "V";
    case JavaType::Boolean:
      return "Z";
    case JavaType::Int:
      return "I";
    case JavaType::Long:
      return "J";
    case JavaType::String:
      return "Ljava/lang/String;";
    case JavaType::IntArray:
      return "[I";
    case JavaType::LongArray:
      return "[J";
    case JavaType::Object: {
      std::string descriptor = "L";
      // JNI separates packages with slashes, while the $ of a nested class stays:
      // "android.os.Build$VERSION" becomes "Landroid/os/Build$VERSION;".
      for (const char c : className) descriptor += c == '.' ? '/' : c;
      return descriptor + ";";
    }
  }
  // Each enumerator returns above; only a value outside the enum would get here.
  return "V";
}

std::string JavaValue::ToString() const {
  std::ostringstream out;
  switch (_type) {
    case JavaType::Void:
      out << "void";
      break;
    case JavaType::Boolean:
      // Spelled out because a stream prints a bool as 1 or 0 by default.
      out << (AsBoolean() ? "true" : "false");
      break;
    case JavaType::Int:
      out << AsInt();
      break;
    case JavaType::Long:
      out << AsLong();
      break;
    case JavaType::String:
      // The quotes set a string apart from a number in the log; quotes inside the text are not
      // escaped.
      out << '"' << AsString() << '"';
      break;
    case JavaType::Object:
      out << _className << '#' << AsObject().id;
      break;
    case JavaType::IntArray:
      WriteArray(out, AsIntArray());
      break;
    case JavaType::LongArray:
      WriteArray(out, AsLongArray());
      break;
  }
  return out.str();
}
