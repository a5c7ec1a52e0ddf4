#pragma once
// Item tuning of one stage: the pop chance, the weights of the four kinds and the successive
// boost factors a side gets from its 1st, 2nd, ... item of a kind.
#include <vector>

class ItemData {
 public:
  ItemData() = default;
  ItemData(int itemPopRate, int boostBarSpeed, int boostBarSize, int recoveryBarrier, int boostRapidFire,
           std::vector<float> boostBarSpeedRateList, std::vector<float> boostBarSizeRateList,
           std::vector<float> boostRapidFireRateList);

  int ItemPopRate() const { return _itemPopRate; }
  int BoostBarSpeed() const { return _boostBarSpeed; }
  int BoostBarSize() const { return _boostBarSize; }
  int RecoveryBarrier() const { return _recoveryBarrier; }
  int BoostRapidFire() const { return _boostRapidFire; }
  const std::vector<float>& BoostBarSpeedRateList() const { return _boostBarSpeedRateList; }
  const std::vector<float>& BoostBarSizeRateList() const { return _boostBarSizeRateList; }
  const std::vector<float>& BoostRapidFireRateList() const { return _boostRapidFireRateList; }

 private:
  int _itemPopRate = 50;
  int _boostBarSpeed = 0;
  int _boostBarSize = 0;
  int _recoveryBarrier = 0;
  int _boostRapidFire = 0;
  std::vector<float> _boostBarSpeedRateList;
  std::vector<float> _boostBarSizeRateList;
  std::vector<float> _boostRapidFireRateList;
};
