#pragma once
// The engine's log: three levels, one process-wide sink stack. Game code writes its fixed
// messages here; tests push a LogCapture to read what was written.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Warning = 1, Error = 2 };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static void Debug(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Entries below this level are not printed to stderr (captures still see them).
  static void SetPrintLevel(LogLevel level);
};

// While alive, records every entry and keeps it off stderr. Captures nest; the newest one
// records. Create and destroy on the main thread.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return _entries; }
  // True when an entry of that level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  std::size_t Count(LogLevel level) const;
  void Clear() { _entries.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> _entries;
  LogCapture* _outer;
};

}  // namespace engine
