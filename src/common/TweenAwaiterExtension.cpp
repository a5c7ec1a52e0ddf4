/*
 * Builds the awaiter for a tween, moving the by-value cancellation token into it rather than
 * copying.
 */
#include "common/TweenAwaiterExtension.h"

#include <utility>

TweenAwaiter TweenAwaiterExtension::ToAwaiter(engine::Tween tween, engine::CancellationToken cancellationToken,
                                              TweenCancelBehaviour behaviour) {
  return TweenAwaiter(tween, std::move(cancellationToken), behaviour);
}
