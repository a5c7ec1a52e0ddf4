/*
 * Fills a stage record, moving both shared pointers in, so the record shares ownership of its
 * layout and item tuning with other holders.
 */
#include "data/StageData.h"

#include <utility>

StageData::StageData(std::shared_ptr<const StageLayout> stage, int attackLevel, int rapidFireLevel, int barrierLevel,
                     float barTapInterval, std::shared_ptr<const ::ItemData> itemData)
    : _stage(std::move(stage)),
      _attackLevel(attackLevel),
      _rapidFireLevel(rapidFireLevel),
      _barrierLevel(barrierLevel),
      _barTapInterval(barTapInterval),
      _itemData(std::move(itemData)) {}
