#pragma once
// Values the preference store cannot hold natively, kept as text under the caller's key:
// 64-bit integers as decimal text, dates and durations as fixed text forms, and lists,
// dictionaries and hash sets as Base64 of a CBOR envelope that names the collection's type.
// An absent key gives the default quietly. Stored text that does not parse raises FormatError;
// a collection of another type than the one asked for raises InvalidCastError. Callers that
// must not throw use the Parse functions on the stored text instead.
// A set returns false when the store could not make the text durable (see IPreferenceStore).
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

class ExtendedPrefs {
 public:
  // Durations and dates count 100 ns ticks, so a stored value keeps seven decimals of a second:
  // a duration reads "[-][d.]hh:mm:ss[.fffffff]", a date "yyyy-mm-dd hh:mm:ss[.fffffff]".
  // An absent date reads as kZeroDate, the start of year 1.
  using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // A wall-clock date and time; no time zone or kind is kept.
  using DateTime = std::chrono::local_time<TimeSpan>;
  static constexpr DateTime kZeroDate{std::chrono::local_days{std::chrono::year{1} / 1 / 1}};

  // The stored text is not in the form the getter reads.
  class FormatError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  // The stored collection is not of the type the getter asks for.
  class InvalidCastError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  ExtendedPrefs() = delete;

  [[nodiscard]] static bool SetLong(std::string_view key, std::int64_t value);
  static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);

  // Stored as "yyyy-MM-dd HH:mm:ss", with ".fffffff" when there is a fraction of a second.
  [[nodiscard]] static bool SetDateTime(std::string_view key, DateTime dateTime);
  static DateTime GetDateTime(std::string_view key);  // kZeroDate when absent

  // Stored in the constant form "[-][d.]hh:mm:ss[.fffffff]".
  [[nodiscard]] static bool SetTimeSpan(std::string_view key, TimeSpan timeSpan);
  static TimeSpan GetTimeSpan(std::string_view key);  // zero when absent

  template <class T>
  [[nodiscard]] static bool SetList(std::string_view key, const std::vector<T>& list) {
    return Store(key, Serialize(list));
  }
  template <class T>
  static std::vector<T> GetList(std::string_view key) {
    return Load<std::vector<T>>(key);
  }

  template <class K, class V>
  [[nodiscard]] static bool SetDictionary(std::string_view key, const std::unordered_map<K, V>& dictionary) {
    return Store(key, Serialize(dictionary));
  }
  template <class K, class V>
  static std::unordered_map<K, V> GetDictionary(std::string_view key) {
    return Load<std::unordered_map<K, V>>(key);
  }

  template <class T>
  [[nodiscard]] static bool SetHashSet(std::string_view key, const std::unordered_set<T>& hashSet) {
    return Store(key, Serialize(hashSet));
  }
  template <class T>
  static std::unordered_set<T> GetHashSet(std::string_view key) {
    return Load<std::unordered_set<T>>(key);
  }

  // The text forms, shared by the setters and getters above.
  static std::string FormatLong(std::int64_t value);
  static std::optional<std::int64_t> ParseLong(std::string_view text);
  static std::string FormatDateTime(DateTime dateTime);
  static std::optional<DateTime> ParseDateTime(std::string_view text);
  static std::string FormatTimeSpan(TimeSpan timeSpan);
  static std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

 private:
  // The type name travels with the data so that a read as another collection type is refused.
  template <class T>
  static std::string Serialize(const T& obj) {
    return EncodeEnvelope(typeid(T).name(), nlohmann::json(obj));
  }

  // FormatError when the text is not ours; InvalidCastError when it names another type or its
  // elements do not convert.
  template <class T>
  static T Deserialize(std::string_view key, std::string_view text) {
    nlohmann::json value = DecodeEnvelope(key, text, typeid(T).name());
    // A stored null has no collection in it; the reader gets a new empty one.
    if (value.is_null()) return T{};
    try {
      return value.template get<T>();
    } catch (const nlohmann::json::exception& error) {
      throw InvalidCastError(Unreadable(key, error.what()));
    }
  }

  template <class T>
  static T Load(std::string_view key) {
    std::optional<std::string> text = StoredText(key);
    if (!text) return T{};
    return Deserialize<T>(key, *text);
  }

  // The stored text through parse; the default when absent, FormatError when it does not parse.
  template <class T>
  static T GetParsed(std::string_view key, T defaultValue, std::optional<T> (*parse)(std::string_view),
                     std::string_view unreadable);
  [[nodiscard]] static bool Store(std::string_view key, const std::string& text);
  // The string under key, or nullopt when the key is absent.
  static std::optional<std::string> StoredText(std::string_view key);
  static std::string EncodeEnvelope(const char* typeName, const nlohmann::json& value);
  static nlohmann::json DecodeEnvelope(std::string_view key, std::string_view text, const char* typeName);
  // "the value stored under "key" cannot be read (why)"
  static std::string Unreadable(std::string_view key, std::string_view why);
};
