#include "audio/java/DesktopJavaEnvironment.h"

#include "engine/core/Log.h"

void DesktopJavaEnvironment::OnCall(const Call& call) {
  if (call.kind != CallKind::Method || (call.name != "vibrate" && call.name != "cancel")) return;
  std::string text = "Vibrator." + call.name + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    const JavaValue& arg = call.args[i];
    text += i == 0 ? "" : ", ";
    text += arg.Type() == JavaType::Object ? Describe(arg.AsObject()) : arg.ToString();
  }
  engine::Log::Debug(text + ")");
}
