#pragma once
// The value of a stream whose events carry no data (clicks, destruction).
namespace engine {

struct Unit {
  constexpr bool operator==(const Unit&) const = default;
};

}  // namespace engine
