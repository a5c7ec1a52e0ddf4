// The engine's trigger physics next to a general 2D physics engine (Box2D 2.4) on one seeded
// field (FieldScene.h) of 50 to 1,000 balls. Box2D is set up for the same job: no gravity,
// walls, blocks and paddles as sensors without the polygon skin (so a touch means the same
// overlap on both sides), balls as bodies whose circles never meet other balls.
// Before timing, both play the same frames and must report the same begin contacts, ball by
// ball and box by box (Box2D reports a touch one step later: it tests contacts before moving).
// Each iteration then steps both once, timed apart: engine_us is the whole component step
// (move, place, search, deliver), box2d_us b2World::Step, ratio box2d_us / engine_us (medians).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineField.h"
#include "FieldScene.h"

// Box2D times its own step phases for its profile; its clock calls are not physics, so this
// executable's stand-ins (which the library's calls resolve to) cost nothing.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kCheckedFrames = 600;
constexpr std::uint16_t kBallCategory = 0x0002;
constexpr std::uintptr_t kBallTag = std::uintptr_t{1} << 20;  // user data: ball index + tag, or box index

class PeerField : public b2ContactListener {
 public:
  explicit PeerField(const field_scene::Scene& scene) : _world(b2Vec2(0.0f, 0.0f)) {
    _world.SetContactListener(this);
    for (std::size_t i = 0; i < scene.boxes.size(); ++i) {
      const field_scene::Box& box = scene.boxes[i];
      b2BodyDef def;
      def.type = box.moving ? b2_kinematicBody : b2_staticBody;
      def.position.Set(box.center.x, box.center.y);
      b2Body* body = _world.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(box.size.x * 0.5f, box.size.y * 0.5f);
      shape.m_radius = 0.0f;  // no skin: a sensor only tests overlap
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.isSensor = true;
      fixture.userData.pointer = i;
      body->CreateFixture(&fixture);
    }
    for (std::size_t i = 0; i < scene.balls.size(); ++i) {
      const field_scene::Ball& ball = scene.balls[i];
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(ball.position.x, ball.position.y);
      def.linearVelocity.Set(ball.velocity.x, ball.velocity.y);
      def.allowSleep = false;
      b2Body* body = _world.CreateBody(&def);
      b2CircleShape shape;
      shape.m_radius = field_scene::kBallRadius;
      b2FixtureDef fixture;
      fixture.shape = &shape;
      fixture.density = 1.0f;
      fixture.filter.categoryBits = kBallCategory;
      fixture.filter.maskBits = static_cast<std::uint16_t>(~kBallCategory);
      fixture.userData.pointer = kBallTag | i;
      body->CreateFixture(&fixture);
      _balls.push_back(body);
    }
    _begins.reserve(1 << 16);
  }

  void Step() {
    ++_frame;
    _world.Step(field_scene::kFrameSeconds, 8, 3);
  }
  void Bounce() {
    for (b2Body* body : _balls) {
      const b2Vec2 p = body->GetPosition();
      const b2Vec2 v = body->GetLinearVelocity();
      const engine::Vector2 turned = field_scene::Bounce({p.x, p.y}, {v.x, v.y});
      if (turned.x != v.x || turned.y != v.y) body->SetLinearVelocity(b2Vec2(turned.x, turned.y));
    }
  }
  // Begins in the engine's frame numbering: this step's touches come from the previous move.
  const std::vector<EngineField::Begin>& Begins() const { return _begins; }
  void ClearBegins() { _begins.clear(); }

  void BeginContact(b2Contact* contact) override {
    std::uintptr_t a = contact->GetFixtureA()->GetUserData().pointer;
    std::uintptr_t b = contact->GetFixtureB()->GetUserData().pointer;
    if ((a & kBallTag) == 0) std::swap(a, b);
    _begins.push_back({_frame - 1, static_cast<int>(a & ~kBallTag), static_cast<int>(b)});
  }

 private:
  b2World _world;
  std::vector<b2Body*> _balls;
  std::vector<EngineField::Begin> _begins;
  std::int64_t _frame = 0;
};

double Median(std::vector<double>& values) {
  if (values.empty()) return 0.0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

template <class F>
double MicrosOf(F&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void BM_PhysicsPeerStep(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const field_scene::Scene scene = field_scene::Make(balls);
  EngineField ours(scene, true);
  PeerField peer(scene);

  // The same begins, frame by frame: the peer steps once more first because its report lags.
  for (int i = 0; i < kWarmUpFrames; ++i) {
    ours.Frame();
    peer.Step();
    peer.Bounce();
  }
  peer.Step();
  peer.Bounce();
  ours.ClearBegins();
  peer.ClearBegins();
  for (int i = 0; i < kCheckedFrames; ++i) {
    ours.Frame();
    peer.Step();
    peer.Bounce();
  }
  std::vector<EngineField::Begin> expected = ours.Begins();
  std::vector<EngineField::Begin> actual = peer.Begins();
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  if (expected.empty() || expected != actual) {
    state.SkipWithError(("the two engines disagree on the begin contacts: " + std::to_string(expected.size()) +
                         " against " + std::to_string(actual.size()))
                            .c_str());
    return;
  }

  std::vector<double> oursMicros;
  std::vector<double> peerMicros;
  for (auto _ : state) {
    oursMicros.push_back(MicrosOf([&] { ours.Step(); }));
    ours.Bounce();
    peerMicros.push_back(MicrosOf([&] { peer.Step(); }));
    peer.Bounce();
  }
  const double engineMedian = Median(oursMicros);
  const double peerMedian = Median(peerMicros);
  state.counters["begins_checked"] = static_cast<double>(expected.size());
  state.counters["engine_us"] = engineMedian;
  state.counters["box2d_us"] = peerMedian;
  state.counters["ratio"] = engineMedian > 0.0 ? peerMedian / engineMedian : 0.0;
  state.counters["engine_ns_per_ball"] = engineMedian * 1000.0 / balls;
  state.counters["box2d_ns_per_ball"] = peerMedian * 1000.0 / balls;
}

}  // namespace

BENCHMARK(BM_PhysicsPeerStep)
    ->ArgName("balls")
    ->Arg(50)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);
