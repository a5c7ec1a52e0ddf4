/*
 * Mirrors the registry as sections of rows and caches field values behind a stale flag. Edits,
 * presses, opening and change notifications only set that flag; the getters run in the next
 * Sections() call. Sections are appended in step with the registry's list and never removed, so an
 * index identifies the same section for the panel's whole life.
 */
#include "engine/debug/DebugPanel.h"

#include <algorithm>

#include "engine/debug/DebugOptionContainer.h"
#include "engine/debug/DebugOptionRegistry.h"

namespace engine {

DebugPanel::DebugPanel(DebugOptionRegistry& registry) : _registry(registry) {}

DebugPanel::~DebugPanel() {
  // The handlers capture this, so they are cut off before the sections they write to are
  // destroyed.
  for (const Disposable& subscription : _subscriptions) subscription.Dispose();
}

void DebugPanel::SetOpen(bool open) {
  if (open && !_open) MarkAllStale();
  _open = open;
}

std::vector<DebugPanel::Section>& DebugPanel::Sections() {
  const auto& containers = _registry.Containers();
  // The section count doubles as the position in the registry's list, which works because
  // containers are only ever appended there.
  for (std::size_t i = _sections.size(); i < containers.size(); ++i) AddSection(containers[i]);
  // MarkAllStale resets the counter, so with kRereadFrames at 30 the 30th call after the last
  // reset reads everything again.
  if (++_framesSinceRead >= kRereadFrames) MarkAllStale();
  for (Section& section : _sections) {
    for (Row& row : section.rows) {
      if (!row.stale) continue;
      if (row.option->get) row.value = row.option->get();
      row.stale = false;
    }
  }
  return _sections;
}

void DebugPanel::Edit(Row& row, double value) {
  if (!row.option->IsField() || !row.option->set) return;
  // The row's value is left alone; the next read shows what the setter really stored.
  row.option->set(row.option->ClampForEditor(value));
  MarkAllStale();
}

void DebugPanel::Press(Row& row) {
  if (row.option->IsField() || !row.option->press) return;
  row.option->press();
  MarkAllStale();
}

void DebugPanel::AddSection(const std::shared_ptr<DebugOptionContainer>& container) {
  Section section;
  section.container = container;
  section.heading = container->ContainerName();
  // Rows hold the address of the container's own entries, so those must not move while the section
  // exists.
  for (const DebugOption& option : container->Options()) section.rows.push_back(Row{&option});
  std::ranges::stable_sort(section.rows, [](const Row& a, const Row& b) {
    // Entries with a priority come first; the rest keep their declaration order.
    if (a.option->sortPriority.has_value() != b.option->sortPriority.has_value()) {
      return a.option->sortPriority.has_value();
    }
    // Priorities 5, none, 1, none come out as 1, 5, none, none: two entries without one compare
    // equal, and the stable sort keeps their order.
    return a.option->sortPriority.value_or(0) < b.option->sortPriority.value_or(0);
  });
  // The handler captures an index because a reference would dangle once _sections grows and
  // reallocates.
  const std::size_t index = _sections.size();
  _sections.push_back(std::move(section));
  _subscriptions.push_back(
      container->PropertyChangedNotifications().Subscribe([this, index](const PropertyChangedEvent& event) {
        for (Row& row : _sections[index].rows) {
          if (row.option->name == event.args.propertyName) row.stale = true;
        }
      }));
}

void DebugPanel::MarkAllStale() {
  _framesSinceRead = 0;
  for (Section& section : _sections) {
    for (Row& row : section.rows) row.stale = true;
  }
}

}  // namespace engine
