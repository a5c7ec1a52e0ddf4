/*
 * Turns a parsed Tiled map into a StageLayout in world units, or into a null result plus a list of
 * problems. MapReader checks the map's header, walks layers and nested groups while adding up
 * their pixel offsets, and converts each rectangle before passing it on by kind. PropertyReader
 * hands out one object's custom properties and remembers which were asked for. Problems go into
 * one list shared by reference, and reading often carries on after one so that a single pass can
 * report several. A layout is returned only if that list did not grow.
 */
#include "data/TiledStageReader.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "data/GameEnumNames.h"
#include "data/JsonFieldReader.h"

namespace {

using nlohmann::json;

// Half of 536 pixels at 100 pixels per unit gives 2.68 units; the half height below is 4.8 in the
// same way.
constexpr float kHalfWidth =
    static_cast<float>(TiledStageReader::kMapWidthPixels) * 0.5f / TiledStageReader::kPixelsPerUnit;
constexpr float kHalfHeight =
    static_cast<float>(TiledStageReader::kMapHeightPixels) * 0.5f / TiledStageReader::kPixelsPerUnit;
// Authors place objects on a pixel grid; allow for the float rounding of the edges.
constexpr float kEdgeTolerance = 0.0005f;

enum class Kind { Block, Gate, Wall };

// The custom properties of one object, checked against what its kind accepts.
class PropertyReader {
 public:
  // A null pointer means the object has no custom properties, which is no error in itself;
  // required ones are reported later, when they are asked for.
  PropertyReader(const json* properties, std::string file, std::string where, std::vector<DataError>& errors)
      : _file(std::move(file)), _where(std::move(where)), _errors(errors) {
    if (properties == nullptr) return;
    if (!properties->is_array()) {
      Fail("properties", "expected Tiled's list of {name, type, value}, got " + JsonFieldReader::Describe(*properties));
      return;
    }
    for (const json& property : *properties) {
      if (!property.is_object() || !property.contains("name") || !property["name"].is_string() ||
          !property.contains("value")) {
        Fail("properties", "each entry needs a name and a value");
        continue;
      }
      const std::string name = property["name"].get<std::string>();
      const std::string type = property.contains("type") && property["type"].is_string()
                                   ? property["type"].get<std::string>()
                                   : std::string();
      // emplace keeps the first entry of a repeated name, so later reads see that value while the
      // repeat is reported.
      if (!_properties.emplace(name, Entry{type, &property["value"]}).second) Fail(name, "appears twice");
    }
  }

  // A missing property gives the fallback silently, or an error if there is no fallback. A
  // property that is present but wrong gives nullopt even with a fallback, so a default does not
  // hide a mistake.
  std::optional<float> Float(const std::string& name, std::optional<float> fallback) {
    const Entry* entry = Take(name, fallback.has_value());
    if (entry == nullptr) return fallback;
    // Whole numbers are accepted for floats, also when the property is typed int. An empty type
    // means the file gave none, and the value alone decides.
    if (!entry->value->is_number() || !(entry->type.empty() || entry->type == "float" || entry->type == "int")) {
      Fail(name, "expected a float property, got " + Describe(*entry));
      return std::nullopt;
    }
    const std::optional<float> value = JsonFieldReader::AsFloat(*entry->value);
    if (!value) Fail(name, "must be a finite number within the range of a float, got " + Describe(*entry));
    return value;
  }

  std::optional<int> Int(const std::string& name, std::optional<int> fallback, int min, int max) {
    const Entry* entry = Take(name, fallback.has_value());
    if (entry == nullptr) return fallback;
    // The JSON library holds 3.0 as a floating-point number, so it is refused here although it is
    // whole.
    if (!entry->value->is_number_integer() || !(entry->type.empty() || entry->type == "int")) {
      Fail(name, "expected an int property, got " + Describe(*entry));
      return std::nullopt;
    }
    const std::optional<int> value = JsonFieldReader::AsInt(*entry->value, min, max);
    if (!value) {
      Fail(name, "must be from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + Describe(*entry));
    }
    return value;
  }

  std::optional<bool> Bool(const std::string& name, std::optional<bool> fallback) {
    const Entry* entry = Take(name, fallback.has_value());
    if (entry == nullptr) return fallback;
    if (!entry->value->is_boolean() || !(entry->type.empty() || entry->type == "bool")) {
      Fail(name, "expected a bool property, got " + Describe(*entry));
      return std::nullopt;
    }
    return entry->value->get<bool>();
  }

  // Takes no fallback, so a string property is required wherever it is asked for.
  std::optional<std::string> String(const std::string& name) {
    const Entry* entry = Take(name, false);
    if (entry == nullptr) return std::nullopt;
    if (!entry->value->is_string() || !(entry->type.empty() || entry->type == "string")) {
      Fail(name, "expected a string property, got " + Describe(*entry));
      return std::nullopt;
    }
    return entry->value->get<std::string>();
  }

  // Everything not read by now is unknown for this kind.
  void RejectRest(std::string_view kind) {
    // The marks are set by Take, so a caller has to ask for each property it accepts before this
    // runs, even one it may not need; otherwise a valid property is reported as unknown.
    for (const auto& [name, entry] : _properties) {
      if (!entry.read) Fail(name, "is not a property of a " + std::string(kind));
    }
  }

  void Fail(std::string_view field, std::string message) {
    _errors.push_back({_file, _where, std::string(field), std::move(message)});
  }

 private:
  struct Entry {
    std::string type;
    // Points into the parsed map, which must stay alive and unchanged as long as this reader.
    const json* value;
    bool read = false;
  };

  const Entry* Take(const std::string& name, bool optional) {
    const auto it = _properties.find(name);
    if (it == _properties.end()) {
      if (!optional) Fail(name, "is missing (add it as a custom property)");
      return nullptr;
    }
    // Marked before the caller checks the type, so a property of the wrong type gets one error and
    // is not also called unknown by RejectRest.
    it->second.read = true;
    return &it->second;
  }

  static std::string Describe(const Entry& entry) {
    return (entry.type.empty() ? std::string() : entry.type + " ") + JsonFieldReader::Shown(*entry.value);
  }

  // Sorted by name, so unknown properties are reported in name order, not in file order.
  std::map<std::string, Entry> _properties;
  std::string _file;
  std::string _where;
  std::vector<DataError>& _errors;
};

// The position is the centre and the size is the full extent, both in world units.
struct Rectangle {
  engine::Vector2 position;
  engine::Vector2 size;
};

// The kind may stand in type or class, and an empty string counts as absent. The layer's name
// decides only when both are empty, so an object typed gate in the layer "blocks" stays a gate. An
// explicit kind is returned unchecked; ReadObject refuses those it does not know.
std::optional<std::string> ObjectKind(const json& object, const std::string& layerName, PropertyReader& report) {
  std::string type = object.contains("type") && object["type"].is_string() ? object["type"].get<std::string>() : "";
  std::string klass = object.contains("class") && object["class"].is_string() ? object["class"].get<std::string>() : "";
  if (!type.empty() && !klass.empty() && type != klass) {
    report.Fail("type", "\"" + type + "\" disagrees with class \"" + klass + "\"");
    return std::nullopt;
  }
  std::string kind = !type.empty() ? type : klass;
  if (kind.empty()) {
    if (layerName == "blocks") return std::string("block");
    if (layerName == "gates") return std::string("gate");
    if (layerName == "walls") return std::string("wall");
    report.Fail("type",
                "is missing: give the object the type block, gate or wall, or put it in the layer "
                "\"blocks\", \"gates\" or \"walls\"");
    return std::nullopt;
  }
  return kind;
}

class MapReader {
 public:
  MapReader(std::string file, std::vector<DataError>& errors) : _file(std::move(file)), _errors(errors) {}

  std::shared_ptr<const StageLayout> Read(const json& map) {
    // The list may already hold problems from earlier reads, so success is judged by whether it
    // grew, not by whether it is empty.
    const std::size_t errorsBefore = _errors.size();
    JsonFieldReader top(map, _file, "map", _errors);
    if (!top.IsObject()) return nullptr;
    const auto type = top.String("type");
    if (type && *type != "map") top.Fail("type", "expected \"map\", got \"" + *type + "\"");
    const auto orientation = top.String("orientation");
    if (orientation && *orientation != "orthogonal") top.Fail("orientation", "must be \"orthogonal\"");
    if (top.Has("infinite") && map["infinite"].is_boolean() && map["infinite"].get<bool>()) {
      top.Fail("infinite", "must be false (a stage has a fixed size)");
    }
    const auto width = top.Int("width", 1);
    const auto height = top.Int("height", 1);
    const auto tileWidth = top.Int("tilewidth", 1);
    const auto tileHeight = top.Int("tileheight", 1);
    // In 64 bits: two 32-bit sizes may multiply past the range of an int.
    const auto pixels = [](int tiles, int tileSize) { return static_cast<std::int64_t>(tiles) * tileSize; };
    // Only the product counts: 67 tiles of 8 pixels and 134 tiles of 4 pixels both give 536.
    if (width && tileWidth && pixels(*width, *tileWidth) != TiledStageReader::kMapWidthPixels) {
      top.Fail("width", "width x tilewidth must be " + std::to_string(TiledStageReader::kMapWidthPixels) +
                            " pixels (5.36 units), got " + std::to_string(pixels(*width, *tileWidth)));
    }
    if (height && tileHeight && pixels(*height, *tileHeight) != TiledStageReader::kMapHeightPixels) {
      top.Fail("height", "height x tileheight must be " + std::to_string(TiledStageReader::kMapHeightPixels) +
                             " pixels (9.6 units), got " + std::to_string(pixels(*height, *tileHeight)));
    }
    const json* layers = top.Array("layers", true);
    auto layout = std::make_shared<StageLayout>();
    layout->name = _file;
    // Layers are read even if the header had errors, so those and the object errors come out
    // together.
    if (layers != nullptr) ReadLayers(*layers, "", {}, 0, *layout);
    // Asked only when nothing else failed: a block refused for another reason also leaves the list
    // empty, and this message would then mislead.
    if (_errors.size() == errorsBefore && layout->blocks.empty()) {
      _errors.push_back({_file, "map", "layers", "the stage has no block (add a rectangle to the layer \"blocks\")"});
    }
    // One error anywhere discards the whole layout; callers do not get a partial stage.
    if (_errors.size() != errorsBefore) return nullptr;
    return layout;
  }

 private:
  // offset: the pixels that the groups around these layers move them by.
  void ReadLayers(const json& layers, const std::string& prefix, engine::Vector2 offset, int depth,
                  StageLayout& layout) {
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const json& layer = layers[i];
      // Until the type is known the layer is labelled by its index; the second reader below labels
      // the same layer by its name.
      JsonFieldReader reader(layer, _file, prefix + "layer " + std::to_string(i), _errors);
      if (!reader.IsObject()) continue;
      const auto type = reader.String("type");
      if (!type) continue;
      const std::string name =
          layer.contains("name") && layer["name"].is_string() ? layer["name"].get<std::string>() : std::string();
      std::string where = prefix;
      where += "layer \"" + name + "\"";
      if (*type != "group" && *type != "objectgroup") continue;  // tile and image layers are decoration only
      JsonFieldReader fields(layer, _file, where, _errors);
      // A copy for each layer, so one layer's offset does not shift its siblings. A group with
      // offsetx 10 around a layer with offsetx 5 moves that layer's objects by 15 pixels.
      engine::Vector2 layerOffset = offset;
      for (const auto& [field, axis] :
           {std::pair{"offsetx", &engine::Vector2::x}, std::pair{"offsety", &engine::Vector2::y}}) {
        if (!fields.Has(field)) continue;
        if (const auto value = fields.Float(field)) layerOffset.*axis += *value;
      }
      if (*type == "group") {
        // Top-level layers have depth 0, so exactly kMaxGroupDepth groups may sit inside one
        // another. The limit also bounds the recursion, and with it the stack a map can use.
        if (depth >= TiledStageReader::kMaxGroupDepth) {
          fields.Fail("layers",
                      "groups are nested deeper than " + std::to_string(TiledStageReader::kMaxGroupDepth) + " levels");
          continue;
        }
        if (const json* inner = fields.Array("layers", true)) {
          // The extended prefix makes messages show the full path, such as layer "a" / layer "b".
          ReadLayers(*inner, where + " / ", layerOffset, depth + 1, layout);
        }
        continue;
      }
      const json* objects = fields.Array("objects", true);
      if (objects == nullptr) continue;
      for (const json& object : *objects) ReadObject(object, where, name, layerOffset, layout);
    }
  }

  void ReadObject(const json& object, const std::string& layerWhere, const std::string& layerName,
                  engine::Vector2 offset, StageLayout& layout) {
    // The label is built before the object check below, so that check can name its place. Each
    // lookup therefore tests is_object itself, as indexing a non-object by key throws. A missing
    // or unusable id becomes 0.
    const int id = object.is_object() && object.contains("id") ? JsonFieldReader::AsInt(object["id"]).value_or(0) : 0;
    const std::string objectName = object.is_object() && object.contains("name") && object["name"].is_string()
                                       ? object["name"].get<std::string>()
                                       : std::string();
    std::string where = "object " + std::to_string(id);
    if (!objectName.empty()) where += " \"" + objectName + "\"";
    where += " (" + layerWhere + ")";
    JsonFieldReader fields(object, _file, where, _errors);
    if (!fields.IsObject()) return;
    const json* properties = object.contains("properties") ? &object["properties"] : nullptr;
    PropertyReader props(properties, _file, where, _errors);

    // These shapes are marked by a boolean, so a false one is harmless. The shapes in the next
    // loop carry data instead, and there the key's presence is enough.
    for (const char* shape : {"ellipse", "point"}) {
      if (object.contains(shape) && object[shape].is_boolean() && object[shape].get<bool>()) {
        fields.Fail(shape, "only rectangles are stage objects");
        return;
      }
    }
    for (const char* shape : {"polygon", "polyline", "text", "gid"}) {
      if (object.contains(shape)) {
        fields.Fail(shape, "only rectangles are stage objects");
        return;
      }
    }
    if (fields.Has("rotation")) {
      const auto rotation = fields.Float("rotation");
      // An explicit rotation of 0 is accepted; any other angle is refused, since the layout holds
      // only a position and a size.
      if (rotation && *rotation != 0.0f) fields.Fail("rotation", "stage objects cannot be rotated");
    }
    const auto kind = ObjectKind(object, layerName, props);
    const auto x = fields.Float("x");
    const auto y = fields.Float("y");
    const auto w = fields.Float("width");
    const auto h = fields.Float("height");
    // Waits until the kind and all four numbers have been read, so several bad fields of one
    // object can be reported in one pass.
    if (!kind || !x || !y || !w || !h) return;
    if (*w <= 0.0f) fields.Fail("width", "must be greater than 0");
    if (*h <= 0.0f) fields.Fail("height", "must be greater than 0");
    if (*w <= 0.0f || *h <= 0.0f) return;

    const float ppu = TiledStageReader::kPixelsPerUnit;
    Rectangle rect;
    rect.size = {*w / ppu, *h / ppu};
    // Tiled gives the top left corner with y down; the layout wants the centre with y up. Without
    // an offset, x 200, y 300, width 100 and height 40 give x = 250 / 100 - 2.68 = -0.18 and y =
    // 4.8 - 320 / 100 = 1.6.
    rect.position = {(*x + offset.x + *w * 0.5f) / ppu - kHalfWidth, kHalfHeight - (*y + offset.y + *h * 0.5f) / ppu};
    // The checks work on edges, not the centre. Their tolerance of 0.0005 units is 0.05 pixels,
    // enough for rounding but not for a whole pixel of overhang.
    const float left = rect.position.x - rect.size.x * 0.5f;
    const float right = rect.position.x + rect.size.x * 0.5f;
    const float bottom = rect.position.y - rect.size.y * 0.5f;
    const float top = rect.position.y + rect.size.y * 0.5f;
    // Written so that a position that is not a number (offsets adding up to infinity) fails too.
    if (!(left >= -kHalfWidth - kEdgeTolerance && right <= kHalfWidth + kEdgeTolerance)) {
      fields.Fail("x", "the object leaves the field (x must stay within 0..536 pixels)");
      return;
    }
    // Tighter than the field itself, which reaches 4.8 units up and down: pixel 220 is 4.8 - 2.2 =
    // 2.6 and pixel 740 is -2.6.
    if (!(bottom >= -TiledStageReader::kObjectLimitY - kEdgeTolerance &&
          top <= TiledStageReader::kObjectLimitY + kEdgeTolerance)) {
      fields.Fail("y", "the object must lie within world y -2.6..2.6 (pixels 220..740), it spans " +
                           nlohmann::json(bottom).dump() + ".." + nlohmann::json(top).dump());
      return;
    }

    if (*kind == "block") {
      ReadBlock(props, id, objectName, rect, layout);
    } else if (*kind == "gate") {
      ReadGate(props, id, objectName, rect, layout);
    } else if (*kind == "wall") {
      // A wall accepts no custom properties, so whatever it carries is reported.
      props.RejectRest("wall");
      layout.walls.push_back({id, objectName, rect.position, rect.size});
    } else {
      // Only an explicit type or class can get here, as the layer names give known kinds.
      props.Fail(object.contains("type") ? "type" : "class",
                 "unknown object kind \"" + *kind + "\" (expected block, gate or wall)");
    }
  }

  static void ReadBlock(PropertyReader& props, int id, const std::string& name, const Rectangle& rect,
                        StageLayout& layout) {
    const auto baseHp = props.Float("baseHp", std::nullopt);
    // Runs before the missing value ends the method, so a misspelt "basehp" is reported both as a
    // missing baseHp and as an unknown property.
    props.RejectRest("block");
    if (!baseHp) return;
    if (!(*baseHp > 0.0f)) {
      props.Fail("baseHp", "must be greater than 0");
      return;
    }
    layout.blocks.push_back({id, name, rect.position, rect.size, *baseHp});
  }

  // Works in two stages: first every property is read and type-checked, then the rules that link
  // them are tested. The gate joins the layout only after both.
  static void ReadGate(PropertyReader& props, int id, const std::string& name, const Rectangle& rect,
                       StageLayout& layout) {
    GateLayout gate;
    gate.id = id;
    gate.name = name;
    gate.position = rect.position;
    gate.size = rect.size;
    // Collects failures instead of returning at the first, so one gate can report several broken
    // rules.
    bool ok = true;
    const auto typeName = props.String("gateType");
    if (typeName) {
      if (auto type = FindEnumByName<GateType>(*typeName)) {
        gate.gateType = *type;
      } else {
        props.Fail("gateType",
                   "unknown gate type \"" + *typeName + "\" (expected Increase, Delete, ReflectBlock or None)");
        ok = false;
      }
    } else {
      ok = false;
    }
    // False for an unknown type as well, which makes increaseCount optional and avoids a follow-on
    // error about a missing count.
    const bool isIncrease = ok && gate.gateType == GateType::Increase;
    // The range starts at 0 because other gate types may leave the count at 0; the minimum of 2
    // for Increase is tested further down.
    const auto count = props.Int("increaseCount", isIncrease ? std::nullopt : std::optional<int>(0), 0,
                                 TiledStageReader::kMaxIncreaseCount);
    const auto isMove = props.Bool("isMoveGate", false);
    // Required only for a gate that moves. If isMoveGate itself was unusable, the time counts as
    // optional, so one mistake does not cause two errors.
    const auto moveTime = props.Float("moveTime", isMove.value_or(false) ? std::nullopt : std::optional<float>(0.0f));
    const auto widthRate = props.Float("moveWidthRate", 1.0f);
    const auto isRight = props.Bool("isRightMove", true);
    // Wall sizes are written in pixels, so the default turns the gate's own size back into pixels:
    // a 1.5 unit gate gives 150, which becomes 1.5 again when wallSize is set.
    const auto wallWidth = props.Float("wallWidth", rect.size.x * TiledStageReader::kPixelsPerUnit);
    const auto wallHeight = props.Float("wallHeight", rect.size.y * TiledStageReader::kPixelsPerUnit);
    const auto wallActive = props.Bool("wallActive", false);
    props.RejectRest("gate");
    if (!count || !isMove || !moveTime || !widthRate || !isRight || !wallWidth || !wallHeight || !wallActive) return;
    if (isIncrease && *count < 2) {
      props.Fail("increaseCount", "a multiplying gate needs a count of at least 2");
      ok = false;
    }
    if (*isMove && !(*moveTime > 0.0f)) {
      props.Fail("moveTime", "a sliding gate needs a time greater than 0");
      ok = false;
    }
    if (!(*widthRate > 0.0f && *widthRate <= 1.0f)) {
      props.Fail("moveWidthRate", "must be greater than 0 and at most 1");
      // Tested only once the rate is valid. A rate of 0.25 gives a span of 5.36 x 0.25 = 1.34
      // units: a sliding gate of 150 pixels is refused, one of 100 pixels fits.
      ok = false;
    } else if (*isMove && rect.size.x >= 2.0f * kHalfWidth * *widthRate) {
      props.Fail("moveWidthRate", "the sliding span must be wider than the gate");
      ok = false;
    }
    if (!(*wallWidth > 0.0f) || !(*wallHeight > 0.0f)) {
      // If both sizes are wrong only wallWidth is named; wallHeight shows up once the width is
      // corrected.
      props.Fail(*wallWidth > 0.0f ? "wallHeight" : "wallWidth", "must be greater than 0");
      ok = false;
    }
    if (!ok) return;
    gate.increaseCount = *count;
    gate.isMoveGate = *isMove;
    gate.moveTime = *moveTime;
    gate.moveWidthRate = *widthRate;
    gate.isRightMove = *isRight;
    gate.wallSize = {*wallWidth / TiledStageReader::kPixelsPerUnit, *wallHeight / TiledStageReader::kPixelsPerUnit};
    gate.wallActive = *wallActive;
    layout.gates.push_back(gate);
  }

  std::string _file;
  std::vector<DataError>& _errors;
};

}  // namespace

std::shared_ptr<const StageLayout> TiledStageReader::Read(const nlohmann::json& map, const std::string& file,
                                                          std::vector<DataError>& errors) {
  return MapReader(file, errors).Read(map);
}

// The path is used to open the file, while the second argument is the name that appears in
// messages and becomes the layout's name.
std::shared_ptr<const StageLayout> TiledStageReader::ReadFile(const std::filesystem::path& path,
                                                              const std::string& file, std::vector<DataError>& errors) {
  const auto map = JsonFieldReader::ParseFile(path, file, errors);
  // No parsed map means there is nothing to check, so the result is null, just as for a map with
  // errors.
  if (!map) return nullptr;
  return Read(*map, file, errors);
}
