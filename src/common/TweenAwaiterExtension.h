#pragma once
// The one-call way of waiting for a tween: co_await TweenAwaiterExtension::ToAwaiter(tween).
#include "common/TweenAwaiter.h"
#include "common/TweenCancelBehaviour.h"
#include "engine/async/CancellationToken.h"
#include "engine/tween/Tween.h"

class TweenAwaiterExtension {
 public:
  static TweenAwaiter ToAwaiter(engine::Tween tween,
                                engine::CancellationToken cancellationToken = engine::CancellationToken::None(),
                                TweenCancelBehaviour behaviour = TweenCancelBehaviour::Kill);
};
