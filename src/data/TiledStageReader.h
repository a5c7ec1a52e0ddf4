#pragma once
// Reads a stage layout from a Tiled map saved as JSON (.tmj, Tiled 1.8 and later).
//
// Map: orthogonal, 536 x 960 pixels (any tile size that multiplies out to that), 100 pixels per
// world unit. Pixel (0, 0) is the top-left corner; world x = px / 100 - 2.68 and world
// y = 4.8 - py / 100, so the field spans x -2.68..2.68 and y -4.8..4.8 with y up. Every
// stage object must lie within y -2.6..2.6 (the paddles and barriers live beyond).
//
// Objects are plain rectangles (no rotation, ellipse, point, polygon, text or tile objects).
// Their kind is the object's "type" (Tiled 1.8) or "class" (Tiled 1.9+); an object without a
// kind takes its layer's: layer "blocks" -> block, "gates" -> gate, "walls" -> wall.
// Custom properties (Tiled's list of {name, type, value}):
//   block: baseHp (float > 0, required)
//   gate:  gateType (string: Increase, Delete, ReflectBlock, None; required),
//          increaseCount (int, required and 2..500 for Increase), isMoveGate (bool, false),
//          moveTime (float > 0, required when sliding), moveWidthRate (float in (0, 1], 1),
//          isRightMove (bool, true), wallWidth / wallHeight (float pixels, default the gate's
//          size), wallActive (bool, false)
//   wall:  none
// Unknown properties are faults, so a misspelt name never passes silently.
// Layers may sit in group layers, nested up to kMaxGroupDepth deep; as in Tiled, a layer's
// offsetx / offsety add to those of every group around it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataError.h"
#include "data/StageLayout.h"

class TiledStageReader {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;
  static constexpr int kMapWidthPixels = 536;
  static constexpr int kMapHeightPixels = 960;
  static constexpr float kObjectLimitY = 2.6f;
  // A gate cannot multiply into more balls than can be in play at once.
  static constexpr int kMaxIncreaseCount = 500;
  static constexpr int kMaxGroupDepth = 16;

  // The layout, or nullptr with the faults appended to errors. file names the map in messages.
  static std::shared_ptr<const StageLayout> Read(const nlohmann::json& map, const std::string& file,
                                                 std::vector<DataError>& errors);
  // Reads and parses the file first (missing file and malformed JSON are faults too).
  static std::shared_ptr<const StageLayout> ReadFile(const std::filesystem::path& path, const std::string& file,
                                                     std::vector<DataError>& errors);
};
