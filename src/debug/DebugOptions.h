#pragma once
// The options object of the debug panel: jump to a stage with levels that suit it, set the
// three player levels and the coin balance, wipe the saved data, switch advertising off or on,
// refresh the title. It keeps no state: every entry reads and writes the saved progress
// (StandardSaveData) on each use, so nothing on screen changes until the title is refreshed
// (UpdateUI) or a scene reads again.
// The panel's range and step bind its editor only; a value written from code is saved as is.
//
// OnStartup runs once after the first scene has loaded: it creates the instance (Current) and
// registers it with the debug panel's registry. PropertyChanged and the standard notification
// (InterfacePropertyChangedEventHandler, the INotifyPropertyChanged form the panel listens
// to) are raised only by OnPropertyChanged, in subscription order; the setters change saved
// data without notifying.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Subject.h"
#include "engine/debug/DebugOptionContainer.h"

class DebugOptions;

// The panel's own change notification: who changed and the property's name.
struct DebugOptionsPropertyChanged {
  DebugOptions* sender = nullptr;
  std::string propertyName;
};

class DebugOptions final : public engine::DebugOptionContainer {
 public:
  DebugOptions();

  static void OnStartup();
  static DebugOptions* Current() { return _current.get(); }

  void AllDelete();
  int SelectStage() const;
  void SetSelectStage(int value);
  int SelectStageAndLevel() const;
  void SetSelectStageAndLevel(int value);
  void SecondRound();
  void ThirdRound();
  void FourthRound();
  int AttackLevel() const;
  void SetAttackLevel(int value);
  int RapidFireLevel() const;
  void SetRapidFireLevel(int value);
  int BarrierLevel() const;
  void SetBarrierLevel(int value);
  float Coin() const;
  void SetCoin(float value);
  void SetInActiveAd();
  void SetActiveAd();
  void UpdateUI();

  void OnPropertyChanged(const std::string& propertyName);
  engine::Observable<DebugOptionsPropertyChanged> PropertyChanged() const { return _propertyChanged.AsObservable(); }
  engine::Observable<engine::PropertyChangedEvent> InterfacePropertyChangedEventHandler() const {
    return _interfacePropertyChanged.AsObservable();
  }

  // The debug panel's view of this object.
  std::string ContainerName() const override { return "DebugOptions"; }
  const std::vector<engine::DebugOption>& Options() const override { return _options; }
  engine::Observable<engine::PropertyChangedEvent> PropertyChangedNotifications() override {
    return InterfacePropertyChangedEventHandler();
  }

 private:
  // A new round: the stage, then attack, barrier, rapid fire, then the coins reset.
  static void StartRound(int stage, int attack, int barrier, int rapidFire);

  static inline std::shared_ptr<DebugOptions> _current;

  engine::Subject<DebugOptionsPropertyChanged> _propertyChanged;
  engine::Subject<engine::PropertyChangedEvent> _interfacePropertyChanged;
  std::vector<engine::DebugOption> _options;
};
