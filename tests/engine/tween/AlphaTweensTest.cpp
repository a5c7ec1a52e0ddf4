/*
 * Checks that a fade changes the alpha of a sprite, mesh, text, image or canvas group and leaves
 * the colour channels to others. Each test builds a GameObject, starts its fades, then lets the
 * fixture step engine frames and compares values or marked events. Timings count in frames of 1/60
 * s.
 */
#include "engine/tween/AlphaTweens.h"

#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Ease;
using engine::GameObject;
using tween_test::TweenFixture;

namespace {

using AlphaTweensTest = TweenFixture;

TEST_F(AlphaTweensTest, FadesWriteOnlyTheAlphaOfEachKindOfTarget) {
  GameObject* go = GameObject::Create("faded");
  auto& sprite = go->AddComponent<engine::SpriteRenderer>();
  auto& mesh = go->AddComponent<engine::TextMesh>();
  auto& text = go->AddComponent<engine::Text>();
  auto& image = go->AddComponent<engine::Image>();
  auto& group = go->AddComponent<engine::CanvasGroup>();
  const Color red{1.0f, 0.0f, 0.0f, 1.0f};
  sprite.SetColor(red);
  mesh.SetColor(red);
  text.SetColor(red);
  image.SetColor(red.WithAlpha(0.0f));
  engine::DOFade(sprite, 0.0f, 0.5f).SetEase(Ease::Linear);
  engine::DOFade(mesh, 0.0f, 0.5f).SetEase(Ease::Linear);
  engine::DOFade(text, 0.0f, 0.5f).SetEase(Ease::Linear);
  engine::DOFade(image, 1.0f, 0.5f).SetEase(Ease::Linear);
  engine::DOFade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
  // 15 frames are 0.25 s, half of each 0.5 s fade. The image runs from 0 up to 1 while the others
  // run down, so all of them meet at 0.5 and share one check.
  Frames(15);
  for (Color c : {sprite.GetColor(), mesh.GetColor(), text.GetColor(), image.GetColor()}) {
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
  }
  EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
  sprite.SetColor(Color{0.0f, 1.0f, 0.0f, 0.5f});  // a recolour mid-fade keeps its RGB
  Frames(15);
  EXPECT_EQ(sprite.GetColor(), (Color{0.0f, 1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(image.GetColor().a, 1.0f);
  EXPECT_EQ(group.Alpha(), 0.0f);
}

TEST_F(AlphaTweensTest, FadeOfADestroyedComponentEndsWithoutWriting) {
  GameObject* go = GameObject::Create("faded");
  auto& sprite = go->AddComponent<engine::SpriteRenderer>();
  // The Destroy call follows frame 2, yet the kill is marked on frame 4: the fade outlives frame 3
  // and ends on the next one, running OnKill.
  engine::Tween fade = engine::DOFade(sprite, 0.0f, 1.0f).OnKill(Mark("kill"));
  Frames(2);
  engine::Destroy(&sprite);  // the component alone; its object stays
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"kill@4"}));
  EXPECT_FALSE(fade.IsActive());
}

}  // namespace
