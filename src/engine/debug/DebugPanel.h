#pragma once
// What the debug panel shows, apart from how it is drawn: open or closed, and one section per
// registered container (in registration order) with its entries — those with a sort priority
// first, lowest first, then the others in declaration order — and the value of each field as
// last read. The drawing backend calls Sections() once per drawn frame and reports edits and
// presses back through Edit / Press.
// Values are read again when the panel opens, after each of its own edits and presses (a
// button may change any field), for an entry whose container reports it changed, and every
// kRereadFrames drawn frames for what the game saved behind the panel's back. The editor keeps
// a field inside its range (whole numbers for int fields) before it calls the setter.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Disposable.h"

namespace engine {

class DebugOptionContainer;
class DebugOptionRegistry;
struct DebugOption;

class DebugPanel {
 public:
  static constexpr int kRereadFrames = 30;

  struct Row {
    const DebugOption* option = nullptr;
    double value = 0.0;  //!< fields: the value as last read
    bool stale = true;
  };
  struct Section {
    std::shared_ptr<DebugOptionContainer> container;
    std::string heading;
    std::vector<Row> rows;
  };

  explicit DebugPanel(DebugOptionRegistry& registry);
  ~DebugPanel();
  DebugPanel(const DebugPanel&) = delete;
  DebugPanel& operator=(const DebugPanel&) = delete;

  bool IsOpen() const { return _open; }
  void SetOpen(bool open);
  void Toggle() { SetOpen(!_open); }

  // Picks up containers registered since the last call and re-reads what is stale.
  std::vector<Section>& Sections();
  // The editor's write: value kept in the entry's range, then the setter; everything re-read.
  void Edit(Row& row, double value);
  void Press(Row& row);

 private:
  void AddSection(const std::shared_ptr<DebugOptionContainer>& container);
  void MarkAllStale();

  DebugOptionRegistry& _registry;
  std::vector<Section> _sections;
  std::vector<Disposable> _subscriptions;
  bool _open = false;
  int _framesSinceRead = 0;
};

}  // namespace engine
