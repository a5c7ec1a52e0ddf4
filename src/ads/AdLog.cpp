/*
 * Three public calls differ only in level and share one helper, which builds the tagged line for
 * the engine's log.
 */
#include "ads/AdLog.h"

#include "engine/core/Log.h"

namespace {

void Write(engine::LogLevel level, std::string_view text) {
  // Leaves before the line is built, so a switched-off log costs no string work here.
  if (!AdLog::isShowlog) return;
  std::string line(AdLog::LogTag);
  line += ' ';
  line += text;
  engine::Log::Write(level, line);
}

}  // namespace

void AdLog::Log(std::string_view text) { Write(engine::LogLevel::Debug, text); }
void AdLog::LogWarning(std::string_view text) { Write(engine::LogLevel::Warning, text); }
void AdLog::LogError(std::string_view text) { Write(engine::LogLevel::Error, text); }
