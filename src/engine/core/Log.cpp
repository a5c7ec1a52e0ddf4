/*
 * Routes each message to the newest LogCapture or, with none alive, to stderr if its level is high
 * enough. The captures form a linked stack through _outer, with currentCapture as its top.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* currentCapture = nullptr;
LogLevel printLevel = LogLevel::Warning;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "log";
}
}  // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  if (currentCapture != nullptr) {
    currentCapture->_entries.push_back({level, std::string(message)});
    // Returning here keeps captured entries off stderr and ahead of the level filter, so a capture
    // sees Debug entries too.
    return;
  }
  if (level < printLevel) return;
  // A string_view need not end in a null character, so the length is passed explicitly.
  std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::SetPrintLevel(LogLevel level) { printLevel = level; }

LogCapture::LogCapture() : _outer(currentCapture) { currentCapture = this; }
// Restores the enclosing capture, which requires destruction in reverse order of creation.
LogCapture::~LogCapture() { currentCapture = _outer; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& entry : _entries) {
    if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
  }
  return false;
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::size_t count = 0;
  for (const auto& entry : _entries) count += entry.level == level ? 1 : 0;
  return count;
}

}  // namespace engine
