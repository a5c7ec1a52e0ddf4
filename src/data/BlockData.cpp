/*
 * Builds a block tuning record from its six parts. The palette is taken by value and moved into
 * place, so a caller passing a temporary avoids copying its entries.
 */
#include "data/BlockData.h"

#include <utility>

BlockData::BlockData(float blockHitScale, float blockHitAnimationTime, float breakBlockScale,
                     float breakBlockAnimationTime, std::vector<BlockColorData> blockColorDatas,
                     engine::Color defaultBlockColor)
    : _blockHitScale(blockHitScale),
      _blockHitAnimationTime(blockHitAnimationTime),
      _breakBlockScale(breakBlockScale),
      _breakBlockAnimationTime(breakBlockAnimationTime),
      _BlockColorDatas(std::move(blockColorDatas)),
      _defaultBlockColor(defaultBlockColor) {}
