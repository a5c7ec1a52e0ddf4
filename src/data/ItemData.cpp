/*
 * Stores the pop rate, the weights and the three boost lists as given, without checking them; the
 * lists arrive by value and are moved in, so passing temporaries copies no elements.
 */
#include "data/ItemData.h"

#include <utility>

ItemData::ItemData(int itemPopRate, int boostBarSpeed, int boostBarSize, int recoveryBarrier, int boostRapidFire,
                   std::vector<float> boostBarSpeedRateList, std::vector<float> boostBarSizeRateList,
                   std::vector<float> boostRapidFireRateList)
    : _itemPopRate(itemPopRate),
      _boostBarSpeed(boostBarSpeed),
      _boostBarSize(boostBarSize),
      _recoveryBarrier(recoveryBarrier),
      _boostRapidFire(boostRapidFire),
      _boostBarSpeedRateList(std::move(boostBarSpeedRateList)),
      _boostBarSizeRateList(std::move(boostBarSizeRateList)),
      _boostRapidFireRateList(std::move(boostRapidFireRateList)) {}
