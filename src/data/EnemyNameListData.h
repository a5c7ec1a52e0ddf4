#pragma once
// The names a match draws its opponent's name from.
#include <string>
#include <utility>
#include <vector>

class EnemyNameListData {
 public:
  EnemyNameListData() = default;
  explicit EnemyNameListData(std::vector<std::string> enemyNameList) : _enemyNameList(std::move(enemyNameList)) {}

  const std::vector<std::string>& EnemyNameList() const { return _enemyNameList; }

 private:
  std::vector<std::string> _enemyNameList;
};
