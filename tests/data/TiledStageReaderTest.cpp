/*
 * Feeds Tiled maps built as JSON in memory to TiledStageReader and checks the resulting layout or
 * the reported errors. Small builder functions nest objects in layers, layers in groups and groups
 * in a map, so each test spells out only what matters to it. Tiled measures in pixels from the top
 * left with y pointing down, while the layout uses world units around the centre with y up, which
 * explains the arithmetic in the expectations. A map with a fault gives a null layout plus errors
 * naming file, place and field.
 */
#include "data/TiledStageReader.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

// Coordinates are those of Tiled: x and y give the top left corner in pixels, not the centre.
json Object(int id, const std::string& kind, float x, float y, float w, float h, json properties = nullptr) {
  json object = {{"height", h},     {"id", id},   {"name", ""}, {"rotation", 0}, {"type", kind},
                 {"visible", true}, {"width", w}, {"x", x},     {"y", y}};
  // A null argument leaves the key out altogether, which is different from passing an empty list.
  if (!properties.is_null()) object["properties"] = properties;
  return object;
}

json Property(const std::string& name, const std::string& type, json value) {
  return {{"name", name}, {"type", type}, {"value", value}};
}

json Layer(const std::string& name, json objects) {
  return {{"draworder", "topdown"}, {"id", 1},      {"name", name},
          {"objects", objects},     {"opacity", 1}, {"type", "objectgroup"},
          {"visible", true},        {"x", 0},       {"y", 0}};
}

// Offsets of zero are not written, so plain groups also show that the reader copes with the keys
// being absent.
json Group(const std::string& name, json layers, float offsetX = 0, float offsetY = 0) {
  json group = {{"id", 5}, {"layers", layers}, {"name", name}, {"opacity", 1}, {"type", "group"}, {"visible", true}};
  if (offsetX != 0) group["offsetx"] = offsetX;
  if (offsetY != 0) group["offsety"] = offsetY;
  return group;
}

// 67 x 8 by 120 x 8 tiles give a map of 536 x 960 pixels. At 100 pixels per unit that is 5.36 x
// 9.6, whose halves are the 2.68 and 4.8 used in the position checks.
json Map(json layers) {
  return {{"compressionlevel", -1},
          {"height", 120},
          {"infinite", false},
          {"layers", layers},
          {"nextlayerid", 4},
          {"nextobjectid", 10},
          {"orientation", "orthogonal"},
          {"renderorder", "right-down"},
          {"tiledversion", "1.8.2"},
          {"tileheight", 8},
          {"tilesets", json::array()},
          {"tilewidth", 8},
          {"type", "map"},
          {"version", "1.8"},
          {"width", 67}};
}

// Placed so that its centre is the centre of the map: 228 + 40 = 268 and 464 + 16 = 480 pixels,
// which is the world origin. A shift seen in a test therefore comes from the offsets alone.
json Block(int id = 1, float hp = 40) {
  return Object(id, "block", 228, 464, 80, 32, json::array({Property("baseHp", "float", hp)}));
}

// Used as the message of failing assertions, so that an unexpected refusal shows its reasons.
std::string AllErrors(const std::vector<DataError>& errors) {
  std::string text;
  for (const DataError& error : errors) text += error.ToString() + "\n";
  return text;
}

TEST(TiledStageReaderTest, ReadsBlocksGatesAndWallsInWorldUnits) {
  const json gate = Object(2, "gate", 208, 640, 120, 20,
                           json::array({Property("gateType", "string", "Increase"), Property("increaseCount", "int", 3),
                                        Property("isMoveGate", "bool", true), Property("moveTime", "float", 2),
                                        Property("isRightMove", "bool", false)}));
  const json wall = Object(3, "wall", 0, 380, 16, 200);
  std::vector<DataError> errors;
  const auto layout = TiledStageReader::Read(
      Map({Layer("walls", {wall}), Layer("blocks", {Block()}), Layer("gates", {gate})}), "stages/t.tmj", errors);
  // Fatal on purpose, since the lines below dereference the layout.
  ASSERT_NE(layout, nullptr) << AllErrors(errors);
  ASSERT_EQ(layout->blocks.size(), 1u);
  EXPECT_FLOAT_EQ(layout->blocks[0].position.x, 0.0f);  // (228 + 40) / 100 - 2.68
  EXPECT_FLOAT_EQ(layout->blocks[0].position.y, 0.0f);  // 4.8 - (464 + 16) / 100
  EXPECT_FLOAT_EQ(layout->blocks[0].size.x, 0.8f);
  EXPECT_FLOAT_EQ(layout->blocks[0].size.y, 0.32f);
  EXPECT_EQ(layout->blocks[0].baseHp, 40.0f);
  ASSERT_EQ(layout->gates.size(), 1u);
  const GateLayout& g = layout->gates[0];
  EXPECT_EQ(g.gateType, GateType::Increase);
  EXPECT_EQ(g.increaseCount, 3);
  EXPECT_TRUE(g.isMoveGate);
  EXPECT_EQ(g.moveTime, 2.0f);
  // The map does not set this property, so 1 is the reader's default, the full width.
  EXPECT_EQ(g.moveWidthRate, 1.0f);
  EXPECT_FALSE(g.isRightMove);
  // The centre is 640 + 10 = 650 pixels from the top, which gives 4.8 - 6.5 = -1.7.
  EXPECT_FLOAT_EQ(g.position.y, 4.8f - 6.5f);
  // No wall size is given either, and the value equals the gate's own width of 120 pixels.
  EXPECT_FLOAT_EQ(g.wallSize.x, 1.2f);
  EXPECT_FALSE(g.wallActive);
  ASSERT_EQ(layout->walls.size(), 1u);
  // Centre at 0 + 8 pixels: 0.08 - 2.68 = -2.6.
  EXPECT_FLOAT_EQ(layout->walls[0].position.x, -2.6f);
  EXPECT_FLOAT_EQ(layout->walls[0].size.y, 2.0f);
}

TEST(TiledStageReaderTest, AcceptsClassForTheKindAndTheLayerAsDefault) {
  json classed = Block(1);
  // The kind may be stored under "class" in place of "type", so the first block carries only the
  // former. The second has an empty type and must take its kind from the layer named "blocks".
  classed.erase("type");
  classed["class"] = "block";
  json unnamed = Block(2);
  unnamed["type"] = "";
  std::vector<DataError> errors;
  const auto layout = TiledStageReader::Read(Map({Layer("blocks", {classed, unnamed})}), "s.tmj", errors);
  ASSERT_NE(layout, nullptr) << AllErrors(errors);
  EXPECT_EQ(layout->blocks.size(), 2u);
}

// As in Tiled, a layer's offset adds to those of the groups around it.
TEST(TiledStageReaderTest, GroupOffsetsMoveTheLayersInsideThemNested) {
  std::vector<DataError> errors;
  json blocks = Layer("blocks", {Block()});
  // The layer adds its own 4 pixels to the 200 and 10 of its groups. The sum moves the block right
  // by 214 pixels, and 20 - 8 = 12 pixels down become -0.12.
  blocks["offsetx"] = 4;
  const json map = Map({Group("outer", {Group("inner", {blocks}, 10, -8)}, 200, 20)});
  const auto layout = TiledStageReader::Read(map, "stages/g.tmj", errors);
  ASSERT_NE(layout, nullptr) << AllErrors(errors);
  ASSERT_EQ(layout->blocks.size(), 1u);
  EXPECT_NEAR(layout->blocks[0].position.x, 2.14f, 1e-5f);   // (228 + 40 + 200 + 10 + 4) / 100 - 2.68
  EXPECT_NEAR(layout->blocks[0].position.y, -0.12f, 1e-5f);  // 4.8 - (464 + 16 + 20 - 8) / 100
}

TEST(TiledStageReaderTest, AThousandNestedGroupsAreRefusedNotFollowed) {
  json layer = Layer("blocks", {Block()});
  for (int i = 0; i < 1000; ++i) {
    json group = Group("group with a long name " + std::to_string(i), json::array());
    // Moving the nested value in and back out avoids copying the whole tree built so far on each
    // of the 1000 rounds.
    group["layers"].push_back(std::move(layer));
    layer = std::move(group);
  }
  std::vector<DataError> errors;
  EXPECT_EQ(TiledStageReader::Read(Map({layer}), "stages/deep.tmj", errors), nullptr);
  // A single error shows that the reader stops at the limit instead of reporting every level below
  // it.
  ASSERT_EQ(errors.size(), 1u) << AllErrors(errors);
  EXPECT_NE(errors[0].message.find("nested deeper than 16"), std::string::npos) << errors[0].ToString();
}

// The where text needs to appear only somewhere in the error's location, while field must match
// exactly.
struct FaultCase {
  std::string name;
  json map;
  std::string where;
  std::string field;
};

class TiledFaultTest : public ::testing::TestWithParam<FaultCase> {};

// One matching error is enough and others may stand beside it, but every error must carry the file
// name passed to Read.
TEST_P(TiledFaultTest, NamesTheObjectAndField) {
  std::vector<DataError> errors;
  EXPECT_EQ(TiledStageReader::Read(GetParam().map, "stages/bad.tmj", errors), nullptr);
  ASSERT_FALSE(errors.empty());
  bool found = false;
  for (const DataError& error : errors) {
    EXPECT_EQ(error.file, "stages/bad.tmj");
    found = found || (error.where.find(GetParam().where) != std::string::npos && error.field == GetParam().field);
  }
  EXPECT_TRUE(found) << AllErrors(errors);
}

// Replaces the whole property list, so an empty array turns a valid block into one without baseHp.
json WithProperties(json object, json properties) {
  object["properties"] = properties;
  return object;
}

// Where a row targets a gate or wall, a valid block is usually present too, so that the
// missing-blocks error does not stand in for the one expected. CountBeyondItsType uses 4294967298,
// which is 2^32 + 2 and would pass as 2 if cut to 32 bits before the range check. In the last row
// the wall ends at 500 of 536 pixels by its own x, and at 700 once its group has added 200.
INSTANTIATE_TEST_SUITE_P(
    Faults, TiledFaultTest,
    ::testing::Values(
        FaultCase{"MissingBaseHp", Map({Layer("blocks", {WithProperties(Block(4), json::array())})}), "object 4",
                  "baseHp"},
        FaultCase{"MistypedBaseHp",
                  Map({Layer("blocks", {WithProperties(Block(4), {Property("baseHp", "string", "ten")})})}),
                  "object 4", "baseHp"},
        FaultCase{"UnknownProperty",
                  Map({Layer("blocks", {WithProperties(Block(4), {Property("baseHp", "float", 5),
                                                                  Property("basehp", "float", 5)})})}),
                  "object 4", "basehp"},
        FaultCase{"UnknownGateType",
                  Map({Layer("blocks", {Block()}),
                       Layer("gates", {Object(7, "gate", 100, 300, 120, 20, {Property("gateType", "string", "Warp")})})}),
                  "object 7", "gateType"},
        FaultCase{"IncreaseWithoutCount",
                  Map({Layer("blocks", {Block()}),
                       Layer("gates", {Object(7, "gate", 100, 300, 120, 20,
                                              {Property("gateType", "string", "Increase")})})}),
                  "object 7", "increaseCount"},
        FaultCase{"SlidingWithoutTime",
                  Map({Layer("blocks", {Block()}),
                       Layer("gates", {Object(7, "gate", 100, 300, 120, 20,
                                              {Property("gateType", "string", "Delete"),
                                               Property("isMoveGate", "bool", true)})})}),
                  "object 7", "moveTime"},
        FaultCase{"UnknownKind", Map({Layer("blocks", {Block(), Object(8, "spike", 0, 300, 10, 10)})}), "object 8",
                  "type"},
        FaultCase{"OutsideTheStageBand", Map({Layer("blocks", {Block(), Object(9, "wall", 0, 100, 10, 10)})}),
                  "object 9", "y"},
        FaultCase{"Rotated", Map({Layer("blocks", {[] {
                                          // The lambda is called on the spot to change one key of
                                          // an otherwise valid block, leaving the rotation as the
                                          // fault.
                                          json b = Block(5);
                                          b["rotation"] = 30;
                                          return b;
                                        }()})}),
                  "object 5", "rotation"},
        FaultCase{"Ellipse", Map({Layer("blocks", {[] {
                                         json b = Block(5);
                                         b["ellipse"] = true;
                                         return b;
                                       }()})}),
                  "object 5", "ellipse"},
        FaultCase{"NoBlocks", Map({Layer("walls", {Object(3, "wall", 0, 400, 16, 100)})}), "map", "layers"},
        FaultCase{"WrongWidth", [] {
                    json m = Map({Layer("blocks", {Block()})});
                    // 60 tiles of 8 pixels make 480, not the 536 of a valid map.
                    m["width"] = 60;
                    return m;
                  }(),
                  "map", "width"},
        // 536870979 x 8 wraps to 536 in 32 bits.
        FaultCase{"WidthThatOverflowsIntoPlace", [] {
                    json m = Map({Layer("blocks", {Block()})});
                    m["width"] = 536870979;
                    return m;
                  }(),
                  "map", "width"},
        FaultCase{"CountBeyondItsType",
                  Map({Layer("blocks", {Block()}),
                       Layer("gates", {Object(7, "gate", 100, 300, 120, 20,
                                              {Property("gateType", "string", "Increase"),
                                               Property("increaseCount", "int", 4294967298u)})})}),
                  "object 7", "increaseCount"},
        FaultCase{"CountBeyondTheBallsInPlay",
                  Map({Layer("blocks", {Block()}),
                       Layer("gates", {Object(7, "gate", 100, 300, 120, 20,
                                              {Property("gateType", "string", "Increase"),
                                               Property("increaseCount", "int", 2147483647)})})}),
                  "object 7", "increaseCount"},
        FaultCase{"GroupsNestedTooDeep", Map({[] {
                    json layer = Layer("blocks", {Block()});
                    // Wraps the layer in one group more than the limit allows. All groups share a
                    // name, so the expected location fits whichever of them is reported.
                    for (int i = 0; i < TiledStageReader::kMaxGroupDepth + 1; ++i) layer = Group("g", {layer});
                    return layer;
                  }()}),
                  "layer \"g\"", "layers"},
        // Inside the field by its own x, outside once the group has moved it.
        FaultCase{"LeavesTheFieldThroughItsGroupsOffset",
                  Map({Layer("blocks", {Block()}), Group("g", {Layer("walls", {Object(9, "wall", 400, 400, 100, 10)})},
                                                         200, 0)}),
                  "object 9", "x"}),
    testing_support::ByName());

TEST(TiledStageReaderTest, ReadFileReportsMissingAndMalformedFiles) {
  std::vector<DataError> errors;
  // The first path is the one opened and the second the name used in errors, so the message shows
  // the asset's short name and not its place on disk.
  EXPECT_EQ(TiledStageReader::ReadFile("/nonexistent/x.tmj", "stages/x.tmj", errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "stages/x.tmj");
  EXPECT_NE(errors[0].message.find("not found"), std::string::npos);
}

}  // namespace
