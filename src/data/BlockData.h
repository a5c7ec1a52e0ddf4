/*
 * Groups the numbers of the hit and break animations with a colour palette. The constructors fill
 * a record and the rest only reads it, so it changes only when assigned over as a whole.
 */
#pragma once
// Block animation tuning: the hit pulse (read by blocks) and the palette fields that the
// designers keep for reference.
#include <vector>

#include "data/BlockColorData.h"
#include "engine/math/Color.h"

class BlockData {
 public:
  BlockData() = default;
  BlockData(float blockHitScale, float blockHitAnimationTime, float breakBlockScale, float breakBlockAnimationTime,
            std::vector<BlockColorData> blockColorDatas, engine::Color defaultBlockColor);

  float BlockHitScale() const { return _blockHitScale; }
  float BlockHitAnimationTime() const { return _blockHitAnimationTime; }
  float BreakBlockScale() const { return _breakBlockScale; }
  float BreakBlockAnimationTime() const { return _breakBlockAnimationTime; }
  // Returned by reference, so the palette must not be used after the record is gone.
  const std::vector<BlockColorData>& BlockColorDatas() const { return _BlockColorDatas; }
  engine::Color DefaultBlockColor() const { return _defaultBlockColor; }

 private:
  // These values apply to a default-built record, whose palette is empty.
  float _blockHitScale = 1.1f;
  float _blockHitAnimationTime = 0.075f;
  float _breakBlockScale = 1.5f;
  float _breakBlockAnimationTime = 0.2f;
  std::vector<BlockColorData> _BlockColorDatas;
  engine::Color _defaultBlockColor = engine::Color::Clear();
};
