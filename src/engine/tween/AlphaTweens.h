#pragma once
// Shortcut tweens of alpha: sprites, world text, UI graphics (Text, Image) and canvas groups.
// Only the alpha channel is written, so a colour set while the fade runs keeps its RGB. Each
// dies, without writing again, once its component is destroyed.
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class SpriteRenderer;
class TextMesh;

Tween DOFade(SpriteRenderer& renderer, float endAlpha, float duration);
Tween DOFade(TextMesh& text, float endAlpha, float duration);
// UI Text and Image both derive from Graphic.
Tween DOFade(Graphic& graphic, float endAlpha, float duration);
Tween DOFade(CanvasGroup& group, float endAlpha, float duration);

}  // namespace engine
