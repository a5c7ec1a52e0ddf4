#pragma once
// The stage templates: what an editor would have authored for each stage layout. A stage root
// carries the StageController; under it the blocks (five colour-step sprites, four thin face
// hit boxes tagged "Block", the hit-point number and two break animators), the gates (the Gate
// with its sprite, label, trigger and reflecting wall) and the inner walls (faces tagged
// "Wall"), plus the hidden popup text the controller's pool copies.
// Faces are named by the wall they act as, as the ball reads them: a block's left side is a
// "Right" face (it sends balls left), its right side "Left", its top "Bottom", its bottom "Top".
// A block's four faces are its hit boxes, so a broken block neither scores again nor deflects.
#include <string_view>

#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct GateLayout;
struct StageLayout;

namespace stage_template {

inline constexpr std::string_view kStageName = "Stage";
inline constexpr std::string_view kBlockParentName = "Blocks";
inline constexpr std::string_view kGateParentName = "Gates";
inline constexpr std::string_view kWallParentName = "Walls";
inline constexpr std::string_view kGetScoreTextName = "GetScoreText";
inline constexpr std::string_view kBlockTag = "Block";
inline constexpr std::string_view kWallTag = "Wall";
// Thickness of a face collider, inside the edge it guards; thick enough that a ball moving
// 0.15 a frame cannot step over it.
inline constexpr float kFaceThickness = 0.06f;
inline constexpr int kStageSortingOrder = 10;
inline constexpr int kPopupSortingOrder = 40;

}  // namespace stage_template

// Builds the stage of a layout under parent, positions in the layout's world units relative to
// the stage root. Its shape matches InGameManager::StageTemplate; build it through Instantiate
// (the match manager does) so the controller and blocks wake once everything is wired.
engine::GameObject* BuildStage(engine::Transform* parent, const StageLayout& layout);

// One gate of a stage under parent (BuildStage calls it for each of the layout's gates).
engine::GameObject* BuildGate(engine::Transform* parent, const GateLayout& layout);

// The same as a prefab that owns a copy of the layout.
engine::Prefab MakeStagePrefab(const StageLayout& layout);
