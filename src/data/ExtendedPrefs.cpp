/*
 * Keeps 64-bit integers, dates, durations and serialised collections as text in PlayerPrefs. Each
 * scalar type has a Format and a Parse function that must stay matched, since one reads what the
 * other wrote in an earlier run. Setters format and call Store; getters call GetParsed, which
 * gives a default for an absent key and throws for text it cannot read. Collections go through a
 * CBOR envelope that carries a type name and is written as Base64. Dates and durations count in
 * 100 ns ticks.
 */
#include "data/ExtendedPrefs.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "data/Base64.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
constexpr int kFractionDigits = 7;
constexpr const char* kEnvelopeType = "type";
constexpr const char* kEnvelopeValue = "value";

std::string_view Trim(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// A cursor over text with the few reads the date and duration forms need.
class Reader {
 public:
  // The reader only views the text, which must outlive it. A failed read may already have moved
  // the cursor, so callers give up at the first false.
  explicit Reader(std::string_view text) : _text(text) {}
  bool AtEnd() const { return _text.empty(); }
  bool Take(char c) {
    if (_text.empty() || _text.front() != c) return false;
    _text.remove_prefix(1);
    return true;
  }
  bool Peek(char c) const { return !_text.empty() && _text.front() == c; }
  // Between minDigits and maxDigits decimal digits; digitsRead tells how many there were.
  bool Digits(int minDigits, int maxDigits, std::uint64_t& value, int* digitsRead = nullptr) {
    int count = 0;
    value = 0;
    while (count < maxDigits && !_text.empty() && _text.front() >= '0' && _text.front() <= '9') {
      value = value * 10 + static_cast<std::uint64_t>(_text.front() - '0');
      _text.remove_prefix(1);
      ++count;
    }
    if (digitsRead != nullptr) *digitsRead = count;
    // A digit left over after maxDigits is a failure too: with limits 2 and 2, "123" reads 12,
    // sees the 3 and returns false.
    return count >= minDigits && (_text.empty() || _text.front() < '0' || _text.front() > '9');
  }
  // ".f" to ".fffffff", as 100 ns ticks; absent is zero.
  bool Fraction(std::int64_t& ticks) {
    ticks = 0;
    if (!Take('.')) return true;
    std::uint64_t digits = 0;
    int count = 0;
    if (!Digits(1, kFractionDigits, digits, &count)) return false;
    // Scales a short fraction to seven digits: ".5" reads as 5 with a count of 1 and becomes
    // 5,000,000 ticks, half a second.
    for (int i = count; i < kFractionDigits; ++i) digits *= 10;
    ticks = static_cast<std::int64_t>(digits);
    return true;
  }

 private:
  std::string_view _text;
};

// Zero writes nothing, which Fraction reads back as zero. Otherwise the leading zeros matter: 5
// ticks must give ".0000005", not ".5".
void AppendFraction(std::string& text, std::int64_t ticks) {
  if (ticks == 0) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, ".%07lld", static_cast<long long>(ticks));
  text += digits;
}

}  // namespace

std::string ExtendedPrefs::FormatLong(std::int64_t value) { return std::to_string(value); }

std::optional<std::int64_t> ExtendedPrefs::ParseLong(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Refuses a sign with nothing after it and a second sign, as in "+-5".
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The error covers numbers beyond 64 unsigned bits, and the end check refuses trailing
  // characters, as in "12a".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    if (magnitude > kMax + 1) return std::nullopt;
    // The lowest value has the magnitude 9223372036854775808, one more than the signed type can
    // hold, so it is returned by name instead of by negation.
    return magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > kMax) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

std::string ExtendedPrefs::FormatDateTime(DateTime dateTime) {
  using namespace std::chrono;
  // floor goes to the earlier day even for negative counts: one tick before 1970 falls on
  // 1969-12-31 and prints as 23:59:59.9999999.
  const local_days day = floor<days>(dateTime);
  const year_month_day date{day};
  const std::int64_t ticks = (dateTime - day).count();  // 0 up to a day, also before 1970
  const int year = static_cast<int>(date.year());
  char text[48];
  // The minus is written separately because %04d would count it in the width: year -5 would come
  // out as "-005", too short for the four digits ParseDateTime demands.
  std::snprintf(text, sizeof text, "%s%04d-%02u-%02u %02lld:%02lld:%02lld", year < 0 ? "-" : "",
                year < 0 ? -year : year, static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long long>(ticks / kTicksPerHour), static_cast<long long>(ticks / kTicksPerMinute % 60),
                static_cast<long long>(ticks / kTicksPerSecond % 60));
  std::string result = text;
  AppendFraction(result, ticks % kTicksPerSecond);
  return result;
}

std::optional<ExtendedPrefs::DateTime> ExtendedPrefs::ParseDateTime(std::string_view text) {
  using namespace std::chrono;
  Reader in(Trim(text));
  const bool negative = in.Take('-');
  std::uint64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::int64_t fraction = 0;
  // The reads run left to right and stop at the first mismatch. Every field but the year needs
  // exactly two digits, and AtEnd refuses anything after the fraction.
  if (!in.Digits(4, 5, y) || !in.Take('-') || !in.Digits(2, 2, mo) || !in.Take('-') || !in.Digits(2, 2, d) ||
      !in.Take(' ') || !in.Digits(2, 2, h) || !in.Take(':') || !in.Digits(2, 2, mi) || !in.Take(':') ||
      !in.Digits(2, 2, s) || !in.Fraction(fraction) || !in.AtEnd()) {
    return std::nullopt;
  }
  const int signedYear = negative ? -static_cast<int>(y) : static_cast<int>(y);
  const year_month_day date{year{signedYear}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() refuses days that do not exist, such as 30 February. It has to come before the conversion
  // to a day count, which is only meaningful for a valid date.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const std::int64_t dayCount = local_days{date}.time_since_epoch().count();
  const std::int64_t timeOfDay = static_cast<std::int64_t>(h) * kTicksPerHour +
                                 static_cast<std::int64_t>(mi) * kTicksPerMinute +
                                 static_cast<std::int64_t>(s) * kTicksPerSecond + fraction;
  std::int64_t ticks = 0;
  // Signed 64-bit ticks reach about 29,227 years either side of 1970, so a valid date such as one
  // in the year 32000 can still overflow here.
  if (__builtin_mul_overflow(dayCount, kTicksPerDay, &ticks) || __builtin_add_overflow(ticks, timeOfDay, &ticks)) {
    return std::nullopt;
  }
  return DateTime{TimeSpan{ticks}};
}

std::string ExtendedPrefs::FormatTimeSpan(TimeSpan timeSpan) {
  const std::int64_t ticks = timeSpan.count();
  // Through the unsigned magnitude so that the most negative duration prints too.
  const std::uint64_t magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  const std::uint64_t perDay = static_cast<std::uint64_t>(kTicksPerDay);
  const std::uint64_t dayCount = magnitude / perDay;
  const std::int64_t rest = static_cast<std::int64_t>(magnitude % perDay);
  std::string text = ticks < 0 ? "-" : "";
  // Days appear only when there are any: 26 hours print as "1.02:00:00" and 2 hours as "02:00:00".
  // ParseTimeSpan tells the two forms apart by the dot.
  if (dayCount > 0) text += std::to_string(dayCount) + ".";
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(rest / kTicksPerHour),
                static_cast<long long>(rest / kTicksPerMinute % 60),
                static_cast<long long>(rest / kTicksPerSecond % 60));
  text += clock;
  AppendFraction(text, rest % kTicksPerSecond);
  return text;
}

std::optional<ExtendedPrefs::TimeSpan> ExtendedPrefs::ParseTimeSpan(std::string_view text) {
  Reader in(Trim(text));
  const bool negative = in.Take('-');
  std::uint64_t first = 0, dayCount = 0, h = 0, mi = 0, s = 0;
  // The first number is days if a dot follows and hours if a colon does. Eight digits are enough
  // for the longest duration, 10,675,199 days and a part.
  if (!in.Digits(1, 8, first)) return std::nullopt;
  if (in.Take('.')) {
    dayCount = first;
    if (!in.Digits(1, 2, h)) return std::nullopt;
  } else {
    h = first;
  }
  std::int64_t fraction = 0;
  if (!in.Take(':') || !in.Digits(1, 2, mi) || !in.Take(':') || !in.Digits(1, 2, s) || !in.Fraction(fraction) ||
      !in.AtEnd()) {
    return std::nullopt;
  }
  // Since hours stop at 23, a full day must be written "1.00:00:00"; "24:00:00" is refused.
  if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  const std::uint64_t rest = h * static_cast<std::uint64_t>(kTicksPerHour) +
                             mi * static_cast<std::uint64_t>(kTicksPerMinute) +
                             s * static_cast<std::uint64_t>(kTicksPerSecond) + static_cast<std::uint64_t>(fraction);
  constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // Tested before multiplying, so the product cannot wrap. The rest is less than a day, so the sum
  // below also fits in 64 unsigned bits, and the exact limit can be checked afterwards.
  if (dayCount > kMax / static_cast<std::uint64_t>(kTicksPerDay)) return std::nullopt;
  const std::uint64_t magnitude = dayCount * static_cast<std::uint64_t>(kTicksPerDay) + rest;
  // The negative side reaches one tick further than the positive one.
  if (magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
  if (negative) {
    return TimeSpan{magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                          : -static_cast<std::int64_t>(magnitude)};
  }
  return TimeSpan{static_cast<std::int64_t>(magnitude)};
}

bool ExtendedPrefs::SetLong(std::string_view key, std::int64_t value) { return Store(key, FormatLong(value)); }

std::int64_t ExtendedPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
  return GetParsed(key, defaultValue, ParseLong, "not a 64-bit integer");
}

bool ExtendedPrefs::SetDateTime(std::string_view key, DateTime dateTime) {
  return Store(key, FormatDateTime(dateTime));
}

ExtendedPrefs::DateTime ExtendedPrefs::GetDateTime(std::string_view key) {
  return GetParsed(key, kZeroDate, ParseDateTime, "not a date and time");
}

bool ExtendedPrefs::SetTimeSpan(std::string_view key, TimeSpan timeSpan) {
  return Store(key, FormatTimeSpan(timeSpan));
}

ExtendedPrefs::TimeSpan ExtendedPrefs::GetTimeSpan(std::string_view key) {
  return GetParsed(key, TimeSpan::zero(), ParseTimeSpan, "not a duration");
}

// Only an absent key gives the default. Text that is present but does not parse throws FormatError
// with the key in its message, so a damaged value is not mistaken for one that was never saved.
template <class T>
T ExtendedPrefs::GetParsed(std::string_view key, T defaultValue, std::optional<T> (*parse)(std::string_view),
                           std::string_view unreadable) {
  std::optional<std::string> text = StoredText(key);
  if (!text) return defaultValue;
  std::optional<T> value = parse(*text);
  if (!value) throw FormatError(Unreadable(key, unreadable));
  return *value;
}

// The result is whatever PlayerPrefs reports, and the setters pass it on to their callers.
bool ExtendedPrefs::Store(std::string_view key, const std::string& text) { return PlayerPrefs::SetString(key, text); }

std::optional<std::string> ExtendedPrefs::StoredText(std::string_view key) {
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  // A key that holds a number rather than text reads as "", which then fails to parse.
  return PlayerPrefs::GetString(key, "");
}

std::string ExtendedPrefs::EncodeEnvelope(const char* typeName, const nlohmann::json& value) {
  // nlohmann-json turns a braced list of pairs that start with a string into an object, not an
  // array; DecodeEnvelope relies on that.
  nlohmann::json envelope = {{kEnvelopeType, typeName}, {kEnvelopeValue, value}};
  // CBOR is binary while preferences hold text, hence the Base64 step.
  std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(envelope);
  return Base64::Encode(bytes);
}

nlohmann::json ExtendedPrefs::DecodeEnvelope(std::string_view key, std::string_view text, const char* typeName) {
  std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(text);
  if (!bytes) throw FormatError(Unreadable(key, "not Base64 text"));
  // Not strict: bytes after the serialised data (zero padding of a buffer) are ignored.
  nlohmann::json envelope = nlohmann::json::from_cbor(*bytes, /*strict=*/false, /*allow_exceptions=*/false);
  // With exceptions off, bad CBOR comes back as a discarded value, so that is tested first.
  // contains must precede the index, because operator[] on a non-const object would add the
  // missing key.
  if (envelope.is_discarded() || !envelope.is_object() || !envelope.contains(kEnvelopeType) ||
      !envelope[kEnvelopeType].is_string() || !envelope.contains(kEnvelopeValue)) {
    throw FormatError(Unreadable(key, "not a serialised collection"));
  }
  const std::string& stored = envelope[kEnvelopeType].get_ref<const std::string&>();
  // The names must match exactly, so changing the name passed for a type makes values saved under
  // the old one throw InvalidCastError.
  if (stored != typeName)
    throw InvalidCastError(Unreadable(key, "a collection of type " + stored + ", not " + typeName));
  // Moves the value out of the local envelope; a plain return of a member would copy the whole
  // collection.
  return std::move(envelope[kEnvelopeValue]);
}

std::string ExtendedPrefs::Unreadable(std::string_view key, std::string_view why) {
  std::string message = "ExtendedPrefs: the value stored under \"";
  message.append(key);
  message += "\" cannot be read (";
  message.append(why);
  message += ")";
  return message;
}
