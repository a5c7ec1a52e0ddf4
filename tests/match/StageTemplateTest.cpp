/*
 * These tests check that a stage layout turns into the right object tree: blocks, walls and gates
 * with their colliders, faces and labels. Shipped layouts are read from disk and played through
 * StageHarness, then the built objects are compared with the layout entry of the same index, so
 * child order is part of what is tested. A last test instantiates a prefab on a bare platform,
 * without the harness and its data holder.
 */
#include "content/StageTemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StageHarness.h"
#include "data/ShippedAssets.h"
#include "data/TiledStageReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "match/Block.h"
#include "match/BlockHit.h"
#include "match/Gate.h"

using stage_testing::StageHarness;

namespace {

// Returns the parsed layout, or null when reading fails. The function returns a value, so it can
// only use a non-fatal EXPECT for the errors; callers must assert that the layout is not null
// before they use it.
std::shared_ptr<const StageLayout> ReadShipped(const std::string& file) {
  std::vector<DataError> errors;
  auto layout = TiledStageReader::ReadFile(data_testing::ShippedAssetsDir() / "stages" / file, file, errors);
  EXPECT_TRUE(errors.empty());
  return layout;
}

// The faces of a box object: each named child with a collider, tagged as given, lies on the
// side it is named against (a "Right" face on the left side, and so on).
void ExpectFaces(engine::GameObject* box, engine::Vector2 size, const char* tag) {
  // The expected edges are worked out from the box's world centre and the given size, so the check
  // holds for boxes placed anywhere in the stage.
  const engine::Vector3 centre = box->GetTransform()->Position();
  struct Side {
    const char* name;
    float dx;
    float dy;
  };
  // dx and dy point from the centre to the edge where the face must lie. "Right" has dx = -1,
  // which is the left edge.
  for (const Side& side : {Side{"Right", -1, 0}, Side{"Left", 1, 0}, Side{"Bottom", 0, 1}, Side{"Top", 0, -1}}) {
    engine::Transform* face = box->GetTransform()->Find(side.name);
    // The assertion names the box and the side, since one test runs this helper over many boxes.
    ASSERT_NE(face, nullptr) << box->Name() << " " << side.name;
    EXPECT_EQ(face->GetGameObject()->Tag(), tag);
    auto* collider = face->GetGameObject()->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    const engine::Bounds bounds = collider->Bounds();
    // For a box 0.76 wide centred on x = 0, "Right" must have its outer edge at 0 - 0.38 = -0.38
    // and "Left" at +0.38. Multiplying by dx lets one expression pick the minimum or the maximum
    // edge.
    if (side.dx != 0) {
      // Hugs the named-against edge from inside and spans the full height.
      EXPECT_NEAR(bounds.center.x + side.dx * bounds.extents.x, centre.x + side.dx * size.x * 0.5f, 1e-4f);
      EXPECT_NEAR(bounds.Size().y, size.y, 1e-4f);
      // Each face is thinner than half the box, so two opposite faces hugging their edges cannot
      // overlap in the middle.
      EXPECT_LT(bounds.Size().x, size.x * 0.5f);
    } else {
      EXPECT_NEAR(bounds.center.y + side.dy * bounds.extents.y, centre.y + side.dy * size.y * 0.5f, 1e-4f);
      EXPECT_NEAR(bounds.Size().x, size.x, 1e-4f);
      // The same limit keeps "Top" and "Bottom" apart vertically.
      EXPECT_LT(bounds.Size().y, size.y * 0.5f);
    }
  }
}

TEST(StageTemplateTest, ShippedLayoutBuildsBlocksGatesAndWallsWithTheirFaces) {
  const auto layout = ReadShipped("stage08.tmj");
  ASSERT_NE(layout, nullptr);
  // Without walls and gates in the chosen layout, the loops over them would run zero times and the
  // test would pass without checking anything.
  ASSERT_FALSE(layout->walls.empty());
  ASSERT_FALSE(layout->gates.empty());
  StageHarness h;
  h.Start(*layout);
  engine::Transform* root = h.stage->GetTransform();

  // The sizes must match before the loop, which indexes both lists with the same i.
  ASSERT_EQ(h.stage->Blocks().size(), layout->blocks.size());
  for (std::size_t i = 0; i < layout->blocks.size(); ++i) {
    const BlockLayout& expected = layout->blocks[i];
    Block* block = h.stage->Blocks()[i];
    EXPECT_NEAR(block->GetTransform()->Position().x, expected.position.x, 1e-5f);
    EXPECT_NEAR(block->GetTransform()->Position().y, expected.position.y, 1e-5f);
    EXPECT_EQ(block->BaseHp(), expected.baseHp);
    ExpectFaces(block->GetGameObject(), expected.size, "Block");
    // Every face is a hit box reporting to its own block.
    for (const char* face : {"Right", "Left", "Bottom", "Top"}) {
      auto* hit = block->GetTransform()->Find(face)->GetGameObject()->GetComponent<BlockHit>();
      ASSERT_NE(hit, nullptr);
      // A ball touches a face, not the block object, so a face tied to another block would send
      // its damage to the wrong one.
      EXPECT_EQ(hit->GetBlock(), block);
    }
  }

  engine::Transform* walls = root->Find("Walls");
  ASSERT_NE(walls, nullptr);
  // Matching counts first makes GetChild(i) valid for every layout entry below.
  ASSERT_EQ(walls->ChildCount(), static_cast<int>(layout->walls.size()));
  for (std::size_t i = 0; i < layout->walls.size(); ++i) {
    engine::GameObject* wall = walls->GetChild(static_cast<int>(i))->GetGameObject();
    EXPECT_EQ(wall->Tag(), "Wall");
    ExpectFaces(wall, layout->walls[i].size, "Wall");
  }

  engine::Transform* gates = root->Find("Gates");
  ASSERT_NE(gates, nullptr);
  ASSERT_EQ(gates->ChildCount(), static_cast<int>(layout->gates.size()));
  for (std::size_t i = 0; i < layout->gates.size(); ++i) {
    const GateLayout& expected = layout->gates[i];
    engine::GameObject* gate = gates->GetChild(static_cast<int>(i))->GetGameObject();
    auto* component = gate->GetComponent<Gate>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetGateType(), expected.gateType);
    EXPECT_EQ(component->IncreaseCount(), expected.increaseCount);
    // A gate carries its own collider, measured against the layout's size, and separately a "Wall"
    // child with four faces measured against wallSize.
    auto* trigger = gate->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_NEAR(trigger->Bounds().Size().x, expected.size.x, 1e-4f);
    ASSERT_NE(gate->GetTransform()->Find("Label"), nullptr);
    ASSERT_NE(gate->GetTransform()->Find("Sprite"), nullptr);
    engine::Transform* wall = gate->GetTransform()->Find("Wall");
    ASSERT_NE(wall, nullptr);
    ExpectFaces(wall->GetGameObject(), expected.wallSize, "Wall");
  }

  // Labels after the gates' first frame: "×2" on the multiplying gates, empty on the others.
  h.Begin();
  for (std::size_t i = 0; i < layout->gates.size(); ++i) {
    engine::GameObject* gate = gates->GetChild(static_cast<int>(i))->GetGameObject();
    const auto* label = gate->GetTransform()->Find("Label")->GetGameObject()->GetComponent<engine::TextMesh>();
    const GateLayout& expected = layout->gates[i];
    // The count comes from the layout, so an increase of 3 would have to read "×3".
    if (expected.gateType == GateType::Increase) {
      EXPECT_EQ(label->Text(), "\u00d7" + std::to_string(expected.increaseCount));
    } else {
      EXPECT_EQ(label->Text(), "");
    }
  }
}

TEST(StageTemplateTest, EveryShippedLayoutBuildsAndScores) {
  // The two-digit format yields stage01.tmj to stage12.tmj. Each pass builds a new match, so
  // nothing of one stage reaches the next, and the file name is added to most messages to show
  // which layout failed.
  for (int n = 1; n <= 12; ++n) {
    char file[32];
    std::snprintf(file, sizeof file, "stage%02d.tmj", n);
    const auto layout = ReadShipped(file);
    ASSERT_NE(layout, nullptr) << file;
    StageHarness h;
    h.Start(*layout);
    EXPECT_EQ(h.stage->Blocks().size(), layout->blocks.size()) << file;
    // The harness starts at stage level 1 here, where the score base is expected to be the plain
    // sum of the layout's hit points. The tolerant float comparison allows for rounding in the
    // sum.
    float total = 0.0f;
    for (const BlockLayout& block : layout->blocks) total += block.baseHp;
    EXPECT_FLOAT_EQ(h.manager->StageTotalHp(), total) << file;
    h.Begin();
    // Faces are colliders only: nothing named as a face draws.
    for (engine::SpriteRenderer* renderer : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
      const std::string& name = renderer->GetGameObject()->Name();
      EXPECT_TRUE(name != "Left" && name != "Right" && name != "Top" && name != "Bottom") << file;
    }
  }
}

TEST(StageTemplateTest, PrefabKeepsItsOwnCopyOfTheLayout) {
  engine::HeadlessPlatform platform;
  engine::Prefab prefab;
  {
    // The layout is destroyed at the end of this scope, before the prefab is instantiated. A
    // prefab that only referred to it would read freed memory.
    StageLayout layout;
    layout.blocks = {stage_testing::MakeBlock(1, {0.0f, 1.0f}, 10.0f)};
    prefab = MakeStagePrefab(layout);
  }
  // Without a data holder the controller cannot scale, but the layout is still built.
  engine::LogCapture capture;
  engine::GameObject* stage = engine::Instantiate(prefab);
  ASSERT_NE(stage, nullptr);
  engine::Transform* blocks = stage->GetTransform()->Find("Blocks");
  ASSERT_EQ(blocks->ChildCount(), 1);
  // The height of 1 comes from the destroyed layout, so finding it here shows that the contents
  // were copied, not just the number of blocks.
  EXPECT_NEAR(blocks->GetChild(0)->Position().y, 1.0f, 1e-6f);
}

}  // namespace
