/*
 * Drives a whole engine step by step and checks its collision world through the trigger events it
 * sends, its contact and collider counts, and the positions it leaves on transforms. Objects built
 * by the fixture carry recorders that append to one shared log. A typical test sets a scene,
 * steps, compares the log with an exact ordered list and clears it before the next change. A
 * change made between steps should show in the next step. One made inside a callback should show
 * in the step after, except that an object destroyed or deactivated there hears nothing more at
 * once. Four derived fixtures run tables of cases for bad numbers, switches from callbacks,
 * changes to a touching pair and pooled balls.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TriggerRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/ParamName.h"

using namespace engine;
using physics_test::Events;
using physics_test::TriggerRecorder;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Boxes stay on the layer a new object gets, so with balls on a layer of their own a test can stop
// ball-ball pairs and leave ball-wall pairs alone.
constexpr int kBallLayer = 8;

// Shared scene builder. A pair needs a moving body on at least one side, so a Ball can touch a Box
// or another Ball, while two plain Boxes overlap without any event.
class PhysicsWorldTest : public ::testing::Test {
 protected:
  // A ball: circle collider, kinematic body, recorder labelled with its name.
  GameObject* Ball(const std::string& name, Vector2 at, float radius = 0.25f) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
    go->SetLayer(kBallLayer);
    go->AddComponent<CircleCollider2D>(radius);
    go->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    go->AddComponent<TriggerRecorder>(events, name);
    return go;
  }
  // A box without a body, like a wall or a block.
  GameObject* Box(const std::string& name, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
    go->AddComponent<BoxCollider2D>(size);
    go->AddComponent<TriggerRecorder>(events, name);
    return go;
  }
  // Writes the world position directly and leaves velocity out of it; the collision world notices
  // the move in the next Frame().
  static void MoveTo(GameObject* go, Vector2 at) { go->GetTransform()->SetPosition({at.x, at.y, 0.0f}); }
  void Frame() { engine.Step(kFrame); }

  // Declared before the engine on purpose: members are destroyed in reverse order, so the
  // recorders, which write into this log, are gone before the log is.
  Events events;
  Engine engine;
};

TEST_F(PhysicsWorldTest, BeginFiresOncePerContactAndAgainAfterSeparation) {
  Box("Wall", {0, 0}, {1, 1});
  GameObject* ball = Ball("Ball", {-2, 0});
  Frame();
  EXPECT_TRUE(events.empty());
  // The wall spans -0.5 to 0.5 and the ball has radius 0.25, so at x = -0.5 its centre lies on the
  // wall's edge and the two overlap.
  MoveTo(ball, {-0.5f, 0});
  Frame();
  // An entry reads "label of the recorder that heard it <- name of the other object". Each contact
  // gives one entry per recorder on either side.
  EXPECT_EQ(events, (Events{"Wall<-Ball", "Ball<-Wall"}));
  events.clear();
  for (float x : {-0.25f, 0.0f, 0.5f}) {  // still inside
    MoveTo(ball, {x, 0});
    Frame();
  }
  EXPECT_TRUE(events.empty());
  // Leaving adds nothing to the log, but it must end the contact: if the world still held the
  // pair, the return to 0.6 below would count as a continued touch and not begin again.
  MoveTo(ball, {2, 0});
  Frame();
  EXPECT_TRUE(events.empty());
  // The ball's left edge is at 0.6 - 0.25 = 0.35, inside the wall's right edge at 0.5.
  MoveTo(ball, {0.6f, 0});
  Frame();
  EXPECT_EQ(events, (Events{"Wall<-Ball", "Ball<-Wall"}));
}

TEST_F(PhysicsWorldTest, EveryComponentOfBothObjectsHearsTheContact) {
  GameObject* wall = Box("Wall", {0, 0}, {1, 1});
  wall->AddComponent<TriggerRecorder>(events, "Wall2");
  GameObject* ball = Ball("Ball", {0, 0});
  ball->AddComponent<TriggerRecorder>(events, "Ball2");
  Frame();
  // All recorders of one side hear the contact, in the order they were added, before the other
  // side hears it. The right-hand name is the object's, so it stays "Ball" and "Wall" even for the
  // second recorders.
  EXPECT_EQ(events, (Events{"Wall<-Ball", "Wall2<-Ball", "Ball<-Wall", "Ball2<-Wall"}));
}

TEST_F(PhysicsWorldTest, OrderFollowsCreationIds) {
  // Created in this order; all start touching in the same step.
  Box("A", {0, 0}, {4, 4});
  // A and B cover each other completely but have no body, so no A-B entry appears in the expected
  // list.
  Box("B", {0, 0}, {4, 4});
  Ball("C", {0, 0});
  // C and D are about 0.35 apart (0.25 on each axis), less than the two radii of 0.25 together, so
  // they overlap as well.
  Ball("D", {0.25f, 0.25f});
  Frame();
  // Pairs by (later id, earlier id); the earlier-created side hears first. Balls share a
  // layer that still collides with itself here, so C-D touch too.
  EXPECT_EQ(events, (Events{"A<-C", "C<-A", "B<-C", "C<-B", "A<-D", "D<-A", "B<-D", "D<-B", "C<-D", "D<-C"}));
}

// Builds the same crowded scene twice in separate engines and compares the logs entry by entry. An
// order that hung on memory addresses or hash order could differ between the two runs.
TEST_F(PhysicsWorldTest, SameSceneGivesSameOrderEveryRun) {
  auto run = [](std::uint32_t seedOffset) {
    Events out;
    Engine e;
    // Five columns by four rows, 0.4 apart with boxes 0.5 wide, so neighbours overlap and one
    // circle can touch several boxes at once. The boxes have no bodies and form no pairs among
    // themselves.
    for (int i = 0; i < 20; ++i) {
      GameObject* go = GameObject::Create("B" + std::to_string(i));
      go->GetTransform()->SetPosition({static_cast<float>(i % 5) * 0.4f, static_cast<float>(i / 5) * 0.4f, 0.0f});
      go->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
      go->AddComponent<TriggerRecorder>(out, go->Name());
    }
    // As 7 and 10 share no factor, i * 7 % 10 visits each of the ten columns once in a scattered
    // order: 0, 7, 4, 1 and so on. Creation order therefore differs from order in space.
    for (int i = 0; i < 10; ++i) {
      GameObject* go = GameObject::Create("C" + std::to_string(i));
      go->GetTransform()->SetPosition(
          {static_cast<float>((i * 7 + seedOffset) % 10) * 0.2f, static_cast<float>(i) * 0.15f, 0.0f});
      go->AddComponent<CircleCollider2D>(0.1f);
      go->AddComponent<Rigidbody2D>();
      go->AddComponent<TriggerRecorder>(out, go->Name());
    }
    e.Step(kFrame);
    return out;
  };
  const Events first = run(0);
  // Guards the comparison below: two empty or nearly empty logs would be equal and prove nothing.
  // More than 20 entries means more than ten contacts, two entries each.
  EXPECT_GT(first.size(), 20u);
  EXPECT_EQ(run(0), first);
}

TEST_F(PhysicsWorldTest, PairsWithoutAMovingBodyAreNotTested) {
  Box("A", {0, 0}, {1, 1});
  Box("B", {0, 0}, {1, 1});
  // Having a body is not enough: a static one and a disabled one both leave their object counted
  // as not moving, so all four stacked boxes stay silent.
  GameObject* staticBody = Box("S", {0, 0}, {1, 1});
  staticBody->AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
  GameObject* disabledBody = Box("D", {0, 0}, {1, 1});
  disabledBody->AddComponent<Rigidbody2D>().SetEnabled(false);
  Frame();
  EXPECT_TRUE(events.empty());

  // Nothing moves here; switching the body on must by itself bring the overlapping pairs into
  // play. D now pairs with A, B and the static S, while those three still form no pairs with each
  // other.
  disabledBody->GetComponent<Rigidbody2D>()->SetEnabled(true);
  Frame();
  EXPECT_EQ(events, (Events{"A<-D", "D<-A", "B<-D", "D<-B", "S<-D", "D<-S"}));
}

TEST_F(PhysicsWorldTest, BodyOnAParentCountsForItsChildren) {
  Box("Wall", {0, 0}, {1, 1});
  GameObject* paddle = GameObject::Create("Paddle");
  paddle->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  GameObject* hitBox = GameObject::Create("HitBox", paddle->GetTransform());
  hitBox->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
  hitBox->AddComponent<TriggerRecorder>(events, "HitBox");
  // The lookup climbs from the collider's object to its parent. Events still name the object that
  // holds the collider, so the log below says HitBox and not Paddle.
  EXPECT_EQ(hitBox->GetComponent<BoxCollider2D>()->AttachedRigidbody(), paddle->GetComponent<Rigidbody2D>());
  Frame();
  EXPECT_EQ(events, (Events{"Wall<-HitBox", "HitBox<-Wall"}));
}

TEST_F(PhysicsWorldTest, LayerMatrixKeepsBallsFromBalls) {
  Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kBallLayer, kBallLayer));
  Ball("B1", {0, 0});
  Ball("B2", {0.1f, 0});
  GameObject* other = Ball("Other", {0.2f, 0});
  // All three balls overlap, at x = 0, 0.1 and 0.2 with radius 0.25. Moving one to layer 9 leaves
  // B1-B2 as the only pair on the ignored combination.
  other->SetLayer(9);
  Frame();
  EXPECT_EQ(events, (Events{"B1<-Other", "Other<-B1", "B2<-Other", "Other<-B2"}));
  events.clear();

  // Ignoring the layers while the pairs touch ends those contacts without an event, although no
  // object has moved.
  Physics2D::IgnoreLayerCollision(kBallLayer, 9);
  Frame();
  EXPECT_TRUE(events.empty());
  // The layers are named in the opposite order from the call above, which shows that the setting
  // is symmetric.
  Physics2D::IgnoreLayerCollision(9, kBallLayer, false);
  Frame();  // allowed again: the pairs begin anew
  EXPECT_EQ(events, (Events{"B1<-Other", "Other<-B1", "B2<-Other", "Other<-B2"}));
}

TEST_F(PhysicsWorldTest, DisabledColliderLeavesAndReentersWithANewBegin) {
  Box("Wall", {0, 0}, {1, 1});
  GameObject* ball = Ball("Ball", {0, 0});
  auto* collider = ball->GetComponent<CircleCollider2D>();
  Frame();
  events.clear();
  collider->SetEnabled(false);
  Frame();
  EXPECT_TRUE(events.empty());
  // An empty log alone would also fit a contact that was merely kept, so the count is checked to
  // show that the pair was really dropped.
  EXPECT_EQ(PhysicsWorld::Current().ContactCount(), 0u);
  collider->SetEnabled(true);
  Frame();
  EXPECT_EQ(events, (Events{"Wall<-Ball", "Ball<-Wall"}));
}

TEST_F(PhysicsWorldTest, LeavingAndComingBackWithinOneFrameStillBeginsAgain) {
  // Like a pooled ball returned and rented again before the physics step.
  GameObject* wall = Box("Wall", {0, 0}, {1, 1});
  GameObject* ball = Ball("Ball", {0, 0});
  Frame();
  events.clear();
  ball->SetActive(false);
  ball->SetActive(true);
  Frame();
  EXPECT_EQ(events, (Events{"Wall<-Ball", "Ball<-Wall"}));
  events.clear();
  // The same for the side without a body: taking the wall out and back must break the contact just
  // as the ball's own round trip does, though no step ever saw the wall missing.
  wall->GetComponent<BoxCollider2D>()->SetEnabled(false);
  wall->GetComponent<BoxCollider2D>()->SetEnabled(true);
  Frame();
  EXPECT_EQ(events, (Events{"Wall<-Ball", "Ball<-Wall"}));
  events.clear();
  // With no further switch the contact is an old one again, so the restart must not repeat in
  // later steps.
  Frame();
  EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsWorldTest, InactiveObjectsTakeNoPart) {
  Box("Wall", {0, 0}, {1, 1});
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* ball = Ball("Ball", {0, 0});
  // The ball itself stays active; it is kept out only by its inactive parent. Activating the
  // parent below must bring the ball's collider in without any call on the ball.
  ball->GetTransform()->SetParent(parent->GetTransform());
  Frame();
  EXPECT_TRUE(events.empty());
  parent->SetActive(true);
  Frame();
  EXPECT_EQ(events, (Events{"Wall<-Ball", "Ball<-Wall"}));
}

TEST_F(PhysicsWorldTest, ResizedBoxIsUsedByTheNextStep) {
  // The paddle's right edge is at 0.5 and the ball's left edge at 1.25 - 0.125 = 1.125. All sizes
  // in this test are sums of powers of two, so the exact comparisons involve no rounding.
  GameObject* paddle = Box("Paddle", {0, 0}, {1, 0.25f});
  Ball("Ball", {1.25f, 0}, 0.125f);
  Frame();
  EXPECT_TRUE(events.empty());
  auto* box = paddle->GetComponent<BoxCollider2D>();
  box->SetSize({2.25f, 0.25f});
  // Bounds follow the new size at once, without a step. The paddle's edge now lies exactly on the
  // ball's edge at 1.125, and the step below counts that bare touch as a contact.
  EXPECT_EQ(box->Bounds().Max(), Vector2(1.125f, 0.125f));
  Frame();
  EXPECT_EQ(events, (Events{"Paddle<-Ball", "Ball<-Paddle"}));
  events.clear();
  box->SetSize({1, 0.25f});
  // This step lets the contact end at the old size. Without it the offset below would find the
  // pair still touching and no new begin would be logged.
  Frame();
  // The right edge moves to 0.75 + 0.5 = 1.25, past the ball's edge at 1.125.
  box->SetOffset({0.75f, 0});  // reaching out on one side only
  Frame();
  EXPECT_EQ(events, (Events{"Paddle<-Ball", "Ball<-Paddle"}));
  events.clear();
  // Resized while out of the simulation: it comes back with the new size.
  box->SetEnabled(false);
  box->SetOffset({0, 0});
  box->SetSize({1, 0.25f});
  box->SetEnabled(true);
  Frame();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(PhysicsWorld::Current().ContactCount(), 0u);
}

TEST_F(PhysicsWorldTest, ObjectDestroyedInACallbackGetsNoFurtherEvents) {
  GameObject* gate = Box("Gate", {0, 0}, {2, 2});
  Box("Wall", {0, 0}, {2, 2});
  GameObject* ball = Ball("Ball", {0, 0});
  ball->AddComponent<TriggerRecorder>(events, "BallSecond");
  const WeakRef<GameObject> ballRef(ball);
  // The gate, heard first, destroys the ball: the ball hears nothing more this step.
  gate->GetComponent<TriggerRecorder>()->onTrigger = [&](Collider2D& other) { Destroy(other.GetGameObject()); };
  Frame();
  // Only the ball is cut off: the wall still hears about it, since destroyed objects stay readable
  // until the frame's Destroy phase. That phase comes after the callbacks of the same frame, so
  // the weak reference is dead once Frame() returns.
  EXPECT_EQ(events, (Events{"Gate<-Ball", "Wall<-Ball"}));
  EXPECT_FALSE(ballRef.IsAlive());
  events.clear();
  Frame();
  EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsWorldTest, DeactivationInACallbackStopsTheRestOfThatObjectsEvents) {
  Box("Barrier", {0, 0}, {2, 2});
  Box("Wall", {0, 0}, {2, 2});
  GameObject* ball = Ball("Ball", {0, 0});
  ball->AddComponent<TriggerRecorder>(events, "BallSecond");
  // The ball returns itself to a pool on its first contact.
  ball->GetComponent<TriggerRecorder>()->onTrigger = [ball](Collider2D&) { ball->SetActive(false); };
  Frame();
  // The ball's first recorder is served and then switches the object off, so its second recorder
  // misses even this contact, and the ball's side of the wall contact is skipped. The wall still
  // hears its own side.
  EXPECT_EQ(events, (Events{"Barrier<-Ball", "Ball<-Barrier", "Wall<-Ball"}));
}

TEST_F(PhysicsWorldTest, ExceptionInACallbackIsLoggedAndTheRestGoOn) {
  LogCapture log;
  GameObject* wall = Box("Wall", {0, 0}, {1, 1});
  wall->GetComponent<TriggerRecorder>()->onTrigger = [](Collider2D&) { throw std::runtime_error("boom"); };
  wall->AddComponent<TriggerRecorder>(events, "Wall2");
  Ball("Ball", {0, 0});
  Frame();
  // The throwing recorder's own entry is present because it is logged before the hook runs. The
  // exception ends that one callback only: the next recorder on the wall and the ball's side are
  // still called.
  EXPECT_EQ(events, (Events{"Wall<-Ball", "Wall2<-Ball", "Ball<-Wall"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(PhysicsWorldTest, VelocityMovesTheBodyByDeltaTime) {
  GameObject* paddle = GameObject::Create("Paddle");
  paddle->GetTransform()->SetPosition({1, 2, -1});
  auto& body = paddle->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
  body.SetVelocity({3, -1.5f});
  engine.Step(0.5f);
  // Half a second at (3, -1.5) adds (1.5, -0.75) to (1, 2). The depth of -1 is left as it was.
  EXPECT_EQ(paddle->GetTransform()->Position(), Vector3(2.5f, 1.25f, -1));
  // Movement uses scaled time, so the same step length now counts as a quarter second and adds
  // (0.75, -0.375).
  Time::SetTimeScale(0.5f);
  engine.Step(0.5f);
  EXPECT_EQ(paddle->GetTransform()->Position(), Vector3(3.25f, 0.875f, -1));

  // Each condition stops the body by itself: first enabled but static, then dynamic but disabled.
  // The velocity stays set throughout.
  body.SetBodyType(RigidbodyType2D::Static);
  engine.Step(0.5f);
  body.SetBodyType(RigidbodyType2D::Dynamic);
  body.SetEnabled(false);
  engine.Step(0.5f);
  EXPECT_EQ(paddle->GetTransform()->Position(), Vector3(3.25f, 0.875f, -1));
}

TEST_F(PhysicsWorldTest, VelocityMovesBodiesInWorldSpaceUnderAnyParent) {
  // Bodies under different parents, interleaved, so that no parent's chain is taken for another's.
  GameObject* scaled = GameObject::Create("Scaled");
  scaled->GetTransform()->SetLocalScale({2, 0.5f, 1});
  GameObject* rotated = GameObject::Create("Rotated");
  rotated->GetTransform()->SetLocalEulerZ(90.0f);
  GameObject* nested = GameObject::Create("Nested", scaled->GetTransform());
  // Together with its parent this gives a world scale of (1, 2), so a movement worked out from
  // only one of the two levels would come out wrong.
  nested->GetTransform()->SetLocalScale({0.5f, 4, 1});
  std::vector<GameObject*> bodies;
  // The casts give every list element the type Transform*; a bare nullptr has a type of its own
  // and the loop's list could not be deduced.
  for (Transform* parent :
       {static_cast<Transform*>(nullptr), scaled->GetTransform(), rotated->GetTransform(), scaled->GetTransform(),
        nested->GetTransform(), static_cast<Transform*>(nullptr), rotated->GetTransform()}) {
    GameObject* go = GameObject::Create("Body", parent);
    // Set after parenting and in world space, so all bodies start at (1, 1) whatever their parents
    // do.
    go->GetTransform()->SetPosition({1, 1, 0});
    go->AddComponent<Rigidbody2D>().SetVelocity({2, -4});
    bodies.push_back(go);
  }
  // In a quarter second each body must move (0.5, -1) in the world. Under the scaled parent that
  // is a local move of (0.25, -2), and under the rotated one (-1, -0.5). Rotation brings rounding,
  // hence the tolerances below.
  engine.Step(0.25f);
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const Vector3 at = bodies[i]->GetTransform()->Position();
    EXPECT_NEAR(at.x, 1.5f, 1e-5f) << "body " << i;
    EXPECT_NEAR(at.y, 0.0f, 1e-5f) << "body " << i;
  }
}

TEST_F(PhysicsWorldTest, CollidersArePlacedThroughTheirWholeParentChain) {
  // Parents that change nothing may be left out of the placement, but only those: each ball
  // has a small box where its transform says it is and must touch that box. The chains are
  // listed root first; their balls are created interleaved, so no chain is taken for another's.
  struct Level {
    Vector3 position;
    Vector3 scale;
    float eulerZ;
  };
  const Level idle{{0, 0, 0}, {1, 1, 1}, 0};
  const Level deep{{0, 0, 4}, {1, 1, 3}, 0};  // depth and z scale do not move a 2D shape
  const Level shifted{{2, 1, 0}, {1, 1, 1}, 0};
  const Level scaled{{0, 0, 0}, {2, 0.5f, 1}, 0};
  const Level turned{{0, 0, 0}, {1, 1, 1}, 90};
  const struct {
    const char* name;
    std::vector<Level> chain;
  } cases[] = {
      {"idle", {idle}},
      {"none", {}},
      {"shifted", {shifted}},
      {"idle under shifted", {shifted, idle}},
      {"deep", {deep}},
      {"idle under idle", {idle, idle}},
      {"scaled", {scaled}},
      {"idle under scaled", {scaled, idle}},
      {"turned under idle", {idle, turned}},
      {"idle under turned", {turned, idle}},
      {"shifted under idle", {idle, shifted}},
  };
  std::vector<Transform*> parents;
  // Builds each chain from the root down and keeps its last transform as the parent for that
  // case's ball. An empty chain leaves null, which puts the ball at the root.
  for (const auto& c : cases) {
    Transform* parent = nullptr;
    for (const Level& level : c.chain) {
      Transform* t = GameObject::Create("Level", parent)->GetTransform();
      t->SetLocalPosition(level.position);
      t->SetLocalScale(level.scale);
      t->SetLocalEulerZ(level.eulerZ);
      parent = t;
    }
    parents.push_back(parent);
  }
  std::vector<GameObject*> balls;
  // The first round creates the balls of the even cases and the second those of the odd ones, so
  // cases that sit side by side in the table are not created one after the other.
  for (std::size_t round = 0; round < 2; ++round) {
    for (std::size_t i = round; i < parents.size(); i += 2) {
      GameObject* ball = Ball(cases[i].name, {0, 0}, 0.02f);
      // Passing false keeps the local values, so the chain really acts on the ball. With local x =
      // 1 + i each case lands on its own spot: "scaled" (i = 6) goes from (7, 0.5) to (14, 0.25),
      // where a collider placed without its parent would miss the box.
      ball->GetTransform()->SetParent(parents[i], false);
      ball->GetTransform()->SetLocalPosition({1.0f + static_cast<float>(i), 0.5f, 0});
      balls.push_back(ball);
    }
  }
  std::vector<std::pair<GameObject*, GameObject*>> ballAndBox;
  for (GameObject* ball : balls) {
    const Vector3 at = ball->GetTransform()->Position();
    // The box stands at the root, at the position the ball's transform reports, and so checks the
    // collider's placement against the transform's own result.
    ballAndBox.emplace_back(ball, Box("Box", {at.x, at.y}, {0.1f, 0.1f}));
  }
  Frame();
  for (const auto& [ball, box] : ballAndBox) {
    EXPECT_TRUE(PhysicsWorld::Current().IsTouching(*ball->GetComponent<CircleCollider2D>(),
                                                   *box->GetComponent<BoxCollider2D>()))
        << ball->Name();
  }
  EXPECT_EQ(PhysicsWorld::Current().ContactCount(), balls.size()) << "each ball touches its own box only";
}

TEST_F(PhysicsWorldTest, MovedBodyTouchesInTheSameStep) {
  Box("Wall", {1, 0}, {0.5f, 0.5f});
  GameObject* ball = Ball("Ball", {0, 0}, 0.125f);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({30, 0});  // 0.5 per frame at 60 fps
  // The body moves before overlaps are tested. The first frame brings the ball's right edge to
  // 0.625, short of the wall's left edge at 0.75. The second puts its centre at 1, and the contact
  // must begin in that same frame, not one later.
  Frame();
  EXPECT_TRUE(events.empty());
  Frame();
  EXPECT_EQ(events, (Events{"Wall<-Ball", "Ball<-Wall"}));
}

TEST_F(PhysicsWorldTest, WorldScaleAndOffsetShapeTheCollider) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetPosition({1, 1, 0});
  parent->GetTransform()->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("Child", parent->GetTransform());
  child->GetTransform()->SetLocalPosition({0.5f, 0, 0});
  child->GetTransform()->SetLocalScale({1, -0.5f, 1});
  auto& circle = child->AddComponent<CircleCollider2D>(0.25f);
  circle.SetOffset({0, 1});
  // Centre: parent (1,1) + 2 * ((0.5,0) + (1,-0.5)*(0,1)) = (2, 0); radius 0.25 * max(2, 1).
  const Bounds b = circle.Bounds();
  EXPECT_EQ(b.center, Vector2(2, 0));
  EXPECT_EQ(b.extents, Vector2(0.5f, 0.5f));
  // The point is clamped to the bounding box, not to the disc: x to 1.5..2.5 and y to -0.5..0.5.
  // The corner (2.5, -0.5) lies outside the circle. A point already inside comes back unchanged,
  // as the next check shows.
  EXPECT_EQ(circle.ClosestPointOnBounds({5, -5}), Vector2(2.5f, -0.5f));
  EXPECT_EQ(circle.ClosestPointOnBounds({2.25f, 0.25f}), Vector2(2.25f, 0.25f));

  auto& box = child->AddComponent<BoxCollider2D>(Vector2{1, 2});
  EXPECT_EQ(box.Bounds().extents, Vector2(1, 1));  // |(1,2) * (2,-1)| / 2
  EXPECT_EQ(box.Bounds().center, Vector2(2, 1));
}

TEST_F(PhysicsWorldTest, RotatedParentMovesTheOffsetButNotTheBoxAxes) {
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform()->SetLocalEulerZ(90.0f);
  GameObject* child = GameObject::Create("Child", parent->GetTransform());
  child->GetTransform()->SetLocalPosition({1, 0, 0});
  auto& box = child->AddComponent<BoxCollider2D>(Vector2{2, 1});
  // The quarter turn carries the local position (1, 0) to about (0, 1). The extents below stay (1,
  // 0.5) and are not swapped, because boxes keep to the world axes.
  const Vector3 expected = child->GetTransform()->Position();
  EXPECT_NEAR(box.Bounds().center.x, expected.x, 1e-6f);
  EXPECT_NEAR(box.Bounds().center.y, expected.y, 1e-6f);
  EXPECT_EQ(box.Bounds().extents, Vector2(1, 0.5f));
}

// A placement that is not finite touches nothing (and must not reach the grid), whichever
// value went bad; the contact begins once it is finite again.
struct NonFiniteCase {
  const char* name;
  // Gets the ball first and the wall second and spoils one value on either. The wall has a parent
  // by then, so a case can also spoil a scale above it.
  void (*spoil)(GameObject* ball, GameObject* wall, float bad);
};

class PhysicsWorldNonFiniteTest : public PhysicsWorldTest, public ::testing::WithParamInterface<NonFiniteCase> {};

TEST_P(PhysicsWorldNonFiniteTest, NonFinitePlacementTouchesNothing) {
  // Both kinds are needed because they fail differently: ordered comparisons with NaN are false,
  // while infinity compares normally but has no finite position or size.
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* wall = Box("Wall", {0, 0}, {1, 1});
    wall->GetTransform()->SetParent(holder->GetTransform());
    GameObject* ball = Ball("Ball", {0, 0});
    GetParam().spoil(ball, wall, bad);
    Frame();
    EXPECT_TRUE(events.empty()) << bad;
    // Made finite again: every case's values are restored.
    holder->GetTransform()->SetLocalScale({1, 1, 1});
    wall->GetComponent<BoxCollider2D>()->SetSize({1, 1});
    ball->GetComponent<CircleCollider2D>()->SetRadius(0.25f);
    MoveTo(ball, {0, 0});
    Frame();
    EXPECT_EQ(events, (Events{"Wall<-Ball", "Ball<-Wall"})) << bad;
    // The wall goes with its parent. The frame after the destruction clears the scene, so the
    // second value starts without an old wall or ball that would add entries to the log.
    Destroy(holder);
    Destroy(ball);
    Frame();
    events.clear();
  }
}

// Each case spoils one value, and the test body sets that value back by hand. A case that spoils
// something new needs a matching restore there, or its second half will see no contact.
const NonFiniteCase kNonFiniteCases[] = {
    {"ball position",
     [](GameObject* b, GameObject*, float bad) {
       b->GetTransform()->SetPosition({bad, 0, 0});
     }},
    {"ball radius", [](GameObject* b, GameObject*, float bad) { b->GetComponent<CircleCollider2D>()->SetRadius(bad); }},
    {"wall size",
     [](GameObject*, GameObject* w, float bad) {
       w->GetComponent<BoxCollider2D>()->SetSize({bad, 1});
     }},
    {"wall parent scale",
     [](GameObject*, GameObject* w, float bad) {
       w->GetTransform()->Parent()->SetLocalScale({1, bad, 1});
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsWorldNonFiniteTest, ::testing::ValuesIn(kNonFiniteCases),
                         testing_support::ByName());

TEST_F(PhysicsWorldTest, DestroyedCollidersLeaveTheWorld) {
  GameObject* wall = Box("Wall", {0, 0}, {1, 1});
  Ball("Ball", {0, 0});
  Frame();
  EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 2u);
  EXPECT_EQ(PhysicsWorld::Current().ContactCount(), 1u);
  Destroy(wall);
  // Destruction is carried out after this frame's physics step. The collider is gone when Frame()
  // returns, but the contact list is only checked after one more step has run without the wall.
  Frame();
  EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 1u);
  Frame();
  EXPECT_EQ(PhysicsWorld::Current().ContactCount(), 0u);
}

// What a callback does to a collider elsewhere in the field; the step after shows it.
struct SwitchCase {
  const char* name;
  bool enabledBefore;  //!< the bystander's collider before the callback
  // Runs inside the callback of an unrelated contact five units away, while the step is still
  // handing out events.
  void (*act)(GameObject* bystander);
  Events next;  //!< the bystander's events in the next step
  bool touchingAfter;
};

class PhysicsWorldSwitchTest : public PhysicsWorldTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PhysicsWorldSwitchTest, ChangeInACallbackCountsFromTheNextStep) {
  const SwitchCase& c = GetParam();
  GameObject* pad = Box("Pad", {5, 0}, {1, 1});
  GameObject* bystander = Ball("Bystander", {5, 0});
  bystander->GetComponent<CircleCollider2D>()->SetEnabled(c.enabledBefore);
  Box("Wall", {0, 0}, {1, 1});
  // Settles the pad and bystander first. The trigger ball is created only afterwards, so its one
  // contact, and with it the action, falls into the next step.
  Frame();
  GameObject* trigger = Ball("Trigger", {0, 0});
  trigger->GetComponent<TriggerRecorder>()->onTrigger = [&](Collider2D&) { c.act(bystander); };
  events.clear();
  Frame();
  EXPECT_EQ(events, (Events{"Wall<-Trigger", "Trigger<-Wall"})) << "the change waits for the next step";
  events.clear();
  Frame();
  EXPECT_EQ(events, c.next);
  // Looked up again by name because one case destroys the bystander, which leaves the old pointer
  // unusable. A null result counts as not touching.
  GameObject* seen = GameObject::Find("Bystander");
  const bool touching = seen != nullptr && PhysicsWorld::Current().IsTouching(*pad->GetComponent<BoxCollider2D>(),
                                                                              *seen->GetComponent<CircleCollider2D>());
  EXPECT_EQ(touching, c.touchingAfter);
}

const SwitchCase kSwitchCases[] = {
    {"disable", true, [](GameObject* b) { b->GetComponent<CircleCollider2D>()->SetEnabled(false); }, {}, false},
    {"enable",
     false,
     [](GameObject* b) { b->GetComponent<CircleCollider2D>()->SetEnabled(true); },
     {"Pad<-Bystander", "Bystander<-Pad"},
     true},
    {"destroy", true, [](GameObject* b) { Destroy(b); }, {}, false},
    {"deactivate", true, [](GameObject* b) { b->SetActive(false); }, {}, false},
    {"leave and come back",
     true,
     [](GameObject* b) {
       // Although the collider is back before any step sees it gone, the pair must begin again,
       // also when both switches happen in a callback.
       b->SetActive(false);
       b->SetActive(true);
     },
     {"Pad<-Bystander", "Bystander<-Pad"},
     true},
    {"disable body", true, [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetEnabled(false); }, {}, false},
    {"make body static",
     true,
     [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static); },
     {},
     false},
    {"move to a layer the pad ignores",
     true,
     [](GameObject* b) {
       // The pad is on layer 0, so this pair of calls changes both the matrix and the ball's layer
       // from within a callback.
       Physics2D::IgnoreLayerCollision(0, 12);
       b->SetLayer(12);
     },
     {},
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsWorldSwitchTest, ::testing::ValuesIn(kSwitchCases), testing_support::ByName());

// What happens to a touching ball and pad between two steps; each case runs two frames
// (a destroyed component goes in the first frame's Destroy phase).
struct PairChangeCase {
  const char* name;
  // May change, disable or reparent the two objects but must not destroy either, as the test reads
  // both through plain pointers after the two frames.
  void (*act)(GameObject* ball, GameObject* pad);
  Events events;  //!< over the two frames
  bool touching;  //!< after them
};

class PhysicsWorldPairChangeTest : public PhysicsWorldTest, public ::testing::WithParamInterface<PairChangeCase> {};

TEST_P(PhysicsWorldPairChangeTest, ChangeBetweenStepsCountsInTheNextStep) {
  const PairChangeCase& c = GetParam();
  // Layer 12 meets neither the pad's layer (0) nor the ball's.
  Physics2D::IgnoreLayerCollision(0, 12);
  Physics2D::IgnoreLayerCollision(kBallLayer, 12);
  GameObject* pad = Box("Pad", {0, 0}, {1, 1});
  GameObject* ball = Ball("Ball", {0, 0});
  Frame();
  // Stops the case here if the pair did not begin as expected, since the checks below say nothing
  // without that first contact.
  ASSERT_EQ(events, (Events{"Pad<-Ball", "Ball<-Pad"}));
  events.clear();
  c.act(ball, pad);
  Frame();
  Frame();
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(
      PhysicsWorld::Current().IsTouching(*pad->GetComponent<BoxCollider2D>(), *ball->GetComponent<CircleCollider2D>()),
      c.touching);
}

// Defined before the table that copies it: objects in one source file are initialised from top to
// bottom, so the other way round the table would copy a list that is not built yet.
const Events kBegins = {"Pad<-Ball", "Ball<-Pad"};

const PairChangeCase kPairChangeCases[] = {
    {"ball to an ignored layer", [](GameObject* b, GameObject*) { b->SetLayer(12); }, {}, false},
    {"pad to an ignored layer", [](GameObject*, GameObject* p) { p->SetLayer(12); }, {}, false},
    {"ball to the layer it has", [](GameObject* b, GameObject*) { b->SetLayer(kBallLayer); }, {}, true},
    {"ignored layer and back",
     [](GameObject* b, GameObject*) {
       // Only the layer at the time of the step matters, so this detour keeps the contact.
       // Switching the collider off and on is different: the last case of the table does that and
       // gets a new begin.
       b->SetLayer(12);
       b->SetLayer(kBallLayer);
     },
     {},
     true},
    {"layer changed while disabled",
     [](GameObject* b, GameObject*) {
       b->GetComponent<CircleCollider2D>()->SetEnabled(false);
       b->SetLayer(12);
       b->GetComponent<CircleCollider2D>()->SetEnabled(true);
     },
     {},
     false},
    {"comes back on a layer set while it was away",
     [](GameObject* b, GameObject*) {
       b->GetComponent<CircleCollider2D>()->SetEnabled(false);
       b->SetLayer(12);
       // An extra step while the collider is off, so that it is really out of the world when it
       // returns; the case before this one comes back without such a step.
       b->GetEngine().Step(kFrame);
       b->GetComponent<CircleCollider2D>()->SetEnabled(true);
     },
     {},
     false},
    {"out of range layer counts as layer 0",
     [](GameObject* b, GameObject*) {
       // With layer 0 set to ignore itself, a ball treated as layer 0 must lose the pad. Without
       // this line the pair would go on touching and the case would not show which layer 40
       // became.
       Physics2D::IgnoreLayerCollision(0, 0);
       b->SetLayer(40);
     },
     {},
     false},
    {"body made static",
     [](GameObject* b, GameObject*) { b->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static); },
     {},
     false},
    {"body destroyed", [](GameObject* b, GameObject*) { Destroy(b->GetComponent<Rigidbody2D>()); }, {}, false},
    {"body destroyed, pad gets one",
     [](GameObject* b, GameObject* p) {
       // The ball's body lasts until the end of the first frame and the pad's is there at once, so
       // the pair has a moving body in both steps. The contact carries over and nothing begins
       // again.
       Destroy(b->GetComponent<Rigidbody2D>());
       p->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
     },
     {},
     true},
    {"static body made kinematic again",
     [](GameObject* b, GameObject*) {
       // The body is kinematic again before a step looks at it, so the contact is neither ended
       // nor restarted.
       auto* body = b->GetComponent<Rigidbody2D>();
       body->SetBodyType(RigidbodyType2D::Static);
       body->SetBodyType(RigidbodyType2D::Kinematic);
     },
     {},
     true},
    {"ball reparented under a moved parent",
     [](GameObject* b, GameObject*) {
       GameObject* holder = GameObject::Create("Holder");
       holder->GetTransform()->SetPosition({5, 0, 0});
       // With false the ball keeps its local position (0, 0) and so jumps to the holder's place at
       // x = 5, away from the pad.
       b->GetTransform()->SetParent(holder->GetTransform(), false);
     },
     {},
     false},
    {"ball rescaled to reach a far pad",
     [](GameObject* b, GameObject* p) {
       // The pad's near edge is now at 2.5 and the ball's radius becomes 0.25 * 20 = 5, so they
       // overlap at the next step. The contact was there before and is there after, hence no
       // events.
       p->GetTransform()->SetPosition({3, 0, 0});
       b->GetTransform()->SetLocalScale({20, 1, 1});
     },
     {},
     true},
    {"ball leaves and comes back in range",
     [](GameObject* b, GameObject*) {
       b->GetComponent<CircleCollider2D>()->SetEnabled(false);
       b->GetComponent<CircleCollider2D>()->SetEnabled(true);
     },
     kBegins, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsWorldPairChangeTest, ::testing::ValuesIn(kPairChangeCases),
                         testing_support::ByName());

// A pool of ten balls over one long wall, the odd ones returned to start with; a script rents
// ("+3") and returns ("-3") balls, in the order given, either between two steps or from a
// callback. The step after shows the result: balls that (re)entered begin in creation order,
// whatever order they were switched in, and the rest keep their contacts.
struct PoolCase {
  const char* name;
  const char* script;
  std::vector<int> begins;    //!< balls that begin in the step after the script
  std::vector<int> touching;  //!< balls touching the wall after that step
};

class PhysicsWorldPoolTest : public PhysicsWorldTest, public ::testing::WithParamInterface<PoolCase> {
 protected:
  static constexpr int kBalls = 10;

  void SetUp() override {
    wall = Box("Wall", {0, 0}, {30, 1});
    for (int i = 0; i < kBalls; ++i) {
      // The balls stand at x = -9, -7, up to 9, all within the wall's reach of 15 to each side. At
      // 2 apart with radius 0.25 they never touch each other.
      balls.push_back(Ball("B" + std::to_string(i), {-9.0f + 2.0f * static_cast<float>(i), 0}));
      if (i % 2 == 1) balls.back()->SetActive(false);
    }
    Frame();
    ASSERT_EQ(events, Begins({0, 2, 4, 6, 8}));
    events.clear();
  }

  // Splits the script at blanks and takes the text after the sign as the ball's index. Switches
  // are applied one by one, so a ball named twice goes through each state in turn.
  void Run(const char* script) {
    std::istringstream in(script);
    std::string step;
    while (in >> step) balls[static_cast<std::size_t>(std::stoi(step.substr(1)))]->SetActive(step[0] == '+');
  }

  // The wall was created before the balls, so it is the first to hear in each pair. Passing the
  // indices in rising order gives creation order.
  static Events Begins(const std::vector<int>& which) {
    Events expected;
    for (const int i : which) {
      expected.push_back("Wall<-B" + std::to_string(i));
      expected.push_back("B" + std::to_string(i) + "<-Wall");
    }
    return expected;
  }

  std::vector<int> Touching() const {
    std::vector<int> touching;
    const auto& box = *wall->GetComponent<BoxCollider2D>();
    for (int i = 0; i < kBalls; ++i) {
      const GameObject* ball = balls[static_cast<std::size_t>(i)];
      // Asks the world itself and not the log, which shows only beginnings. Balls that are
      // switched off are asked about too and must answer false.
      if (PhysicsWorld::Current().IsTouching(box, *ball->GetComponent<CircleCollider2D>())) touching.push_back(i);
    }
    return touching;
  }

  // The step after the script, and one more in which nothing may begin again.
  void ExpectResult(const PoolCase& c) {
    Frame();
    EXPECT_EQ(events, Begins(c.begins));
    EXPECT_EQ(Touching(), c.touching);
    events.clear();
    Frame();
    EXPECT_TRUE(events.empty()) << "no pair begins twice";
    EXPECT_EQ(Touching(), c.touching);
  }

  GameObject* wall = nullptr;
  std::vector<GameObject*> balls;
};

TEST_P(PhysicsWorldPoolTest, SwitchedBetweenSteps) {
  Run(GetParam().script);
  ExpectResult(GetParam());
}

TEST_P(PhysicsWorldPoolTest, SwitchedFromACallback) {
  Box("Gate", {0, 10}, {1, 1});
  GameObject* trigger = Ball("Trigger", {0, 10});
  // The gate and this ball sit at y = 10, clear of the wall. They stay in contact, so the hook
  // fires once and the script is not run again during the two steps of ExpectResult().
  trigger->GetComponent<TriggerRecorder>()->onTrigger = [this](Collider2D&) { Run(GetParam().script); };
  Frame();
  EXPECT_EQ(events, (Events{"Gate<-Trigger", "Trigger<-Gate"})) << "the changes wait for the next step";
  events.clear();
  ExpectResult(GetParam());
}

// The begins column is in creation order whatever the script's order. For "-0 -2 +9" the start set
// 0, 2, 4, 6, 8 loses 0 and 2 and gains 9: only 9 begins, and 4, 6, 8, 9 touch. With "-4 +4" the
// touching set stays the same, yet 4 begins again because it left in between.
const PoolCase kPoolCases[] = {
    {"nothing", "", {}, {0, 2, 4, 6, 8}},
    {"rent all in reverse", "+9 +7 +5 +3 +1", {1, 3, 5, 7, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"return all", "-8 -6 -4 -2 -0", {}, {}},
    {"return low, rent high", "-0 -2 +9", {9}, {4, 6, 8, 9}},
    {"rent low, return high", "+1 -8 -6 +3", {1, 3}, {0, 1, 2, 3, 4}},
    {"return and rent the same ball", "-4 +4", {4}, {0, 2, 4, 6, 8}},
    {"rent and return before the step", "+5 -5", {}, {0, 2, 4, 6, 8}},
    {"return, rent, return", "-6 +6 -6", {}, {0, 2, 4, 8}},
    {"rent, return, rent", "+7 -7 +7", {7}, {0, 2, 4, 6, 7, 8}},
    {"swap every ball", "+9 -0 +5 -4 +1 -8 +3 -2 +7 -6", {1, 3, 5, 7, 9}, {1, 3, 5, 7, 9}},
    {"rent one, return its neighbours", "-2 +3 -4", {3}, {0, 3, 6, 8}},
    {"return one, rent its neighbours", "+5 -6 +7", {5, 7}, {0, 2, 4, 5, 7, 8}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsWorldPoolTest, ::testing::ValuesIn(kPoolCases), testing_support::ByName());

TEST_F(PhysicsWorldTest, BallsRentedAndDestroyedInOneCallbackLeaveNoTrace) {
  Box("Wall", {0, 0}, {30, 1});
  std::vector<GameObject*> balls;
  for (int i = 0; i < 6; ++i) {
    balls.push_back(Ball("B" + std::to_string(i), {-9.0f + 2.0f * static_cast<float>(i), 0}));
    balls.back()->SetActive(i % 2 == 0);
  }
  Box("Gate", {0, 10}, {1, 1});
  GameObject* trigger = Ball("Trigger", {0, 10});
  // Mixes balls that were in the world, newly switched on, or on and off again, and destroys some
  // of each before the next step. B0 and B4 are left alone and B5 is the only one that should
  // begin.
  trigger->GetComponent<TriggerRecorder>()->onTrigger = [&](Collider2D&) {
    balls[3]->SetActive(true);  // rented, then destroyed before the next step
    Destroy(balls[3]);
    balls[5]->SetActive(true);
    Destroy(balls[2]);  // listed, destroyed
    balls[1]->SetActive(true);
    balls[1]->SetActive(false);
    Destroy(balls[1]);  // rented, returned and destroyed
  };
  Frame();
  // Drops the first frame's entries: the begins of B0, B2 and B4 and of the trigger with its gate.
  events.clear();
  Frame();
  EXPECT_EQ(events, (Events{"Wall<-B5", "B5<-Wall"}));
  EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 6u);  // wall, gate, trigger, B0, B4, B5
  EXPECT_EQ(PhysicsWorld::Current().ContactCount(), 4u);   // gate-trigger, B0, B4, B5 with the wall
}

TEST_F(PhysicsWorldTest, ManyBallsRentedInAShuffledOrderBeginInCreationOrder) {
  constexpr int kCount = 60;
  Box("Wall", {0, 0}, {400, 1});
  std::vector<GameObject*> balls;
  for (int i = 0; i < kCount; ++i) {
    balls.push_back(Ball("B" + std::to_string(i), {-150.0f + 5.0f * static_cast<float>(i), 0}));
    balls.back()->SetActive(false);
  }
  Frame();
  // As 7 and 60 share no factor, this reaches each ball once, in the order 0, 7, 14 and so on up
  // to 56, then 3.
  for (int k = 0; k < kCount; ++k) balls[static_cast<std::size_t>((k * 7) % kCount)]->SetActive(true);
  Frame();
  Events expected;
  for (int i = 0; i < kCount; ++i) {
    expected.push_back("Wall<-B" + std::to_string(i));
    expected.push_back("B" + std::to_string(i) + "<-Wall");
  }
  EXPECT_EQ(events, expected);
  // Every third goes back and comes again, the rest stay: only those begin anew.
  events.clear();
  // Runs downwards over 59, 56, down to 2, while the expected list below runs upwards from 2:
  // twenty balls, switched in the reverse of the order in which they must begin.
  for (int i = kCount - 1; i >= 0; i -= 3) {
    balls[static_cast<std::size_t>(i)]->SetActive(false);
    balls[static_cast<std::size_t>(i)]->SetActive(true);
  }
  Frame();
  expected.clear();
  for (int i = 2; i < kCount; i += 3) {
    expected.push_back("Wall<-B" + std::to_string(i));
    expected.push_back("B" + std::to_string(i) + "<-Wall");
  }
  EXPECT_EQ(events, expected);
  EXPECT_EQ(PhysicsWorld::Current().ContactCount(), static_cast<std::size_t>(kCount));
}

// Eight bodies at the root, body i with velocity (i + 1, 0); the even ones start enabled. Each
// round switches some ("+3" enable, "-3" disable, "s3" static, "k3" kinematic) and steps half a
// second: exactly the bodies that are enabled and not static at the step move.
TEST_F(PhysicsWorldTest, BodiesSwitchedInBulkMoveExactlyWhileTheyMayMove) {
  constexpr int kCount = 8;
  std::vector<Rigidbody2D*> bodies;
  // These three lists are the test's own model: what each body's switches should be and how far it
  // should have come. They are updated beside the real bodies and compared after every round.
  std::vector<bool> enabled;
  std::vector<bool> kinematic(kCount, true);
  std::vector<float> x(kCount, 0.0f);
  for (int i = 0; i < kCount; ++i) {
    GameObject* go = GameObject::Create("Body" + std::to_string(i));
    auto& body = go->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    body.SetVelocity({static_cast<float>(i + 1), 0});
    body.SetEnabled(i % 2 == 0);
    bodies.push_back(&body);
    enabled.push_back(i % 2 == 0);
  }
  // Some rounds flip one body back and forth, where the last switch counts. The sixth disables all
  // of them, and the seventh brings them back from last to first. Body 0 shows the sum: it moves
  // 0.5 in rounds 1, 4 and 7, being disabled in 2, 3 and 6 and static in 5, and ends at 1.5.
  const char* rounds[] = {
      "",
      "+7 +1 -0 +3",
      "-3 +5 -1 +1 s2 k2",
      "s4 -7 -5 +0 -6 +6 +7 -7",
      "k4 +3 -3 +3 s0 -2 +2 +5",
      "-0 -1 -2 -3 -4 -5 -6 -7",
      "+7 +6 +5 +4 +3 +2 +1 +0 k0",
  };
  for (const char* round : rounds) {
    SCOPED_TRACE(round);
    std::istringstream in(round);
    std::string step;
    while (in >> step) {
      const auto i = static_cast<std::size_t>(std::stoi(step.substr(1)));
      switch (step[0]) {
        // Enabling and body type are separate switches: disabling a body does not change its type,
        // and a body made static stays enabled. Both must allow movement for the body to move.
        case '+':
        case '-':
          enabled[i] = step[0] == '+';
          bodies[i]->SetEnabled(enabled[i]);
          break;
        default:
          kinematic[i] = step[0] == 'k';
          bodies[i]->SetBodyType(kinematic[i] ? RigidbodyType2D::Kinematic : RigidbodyType2D::Static);
      }
    }
    engine.Step(0.5f);
    for (std::size_t i = 0; i < kCount; ++i) {
      // The distances are whole multiples of 0.5, which floats hold exactly, so the positions can
      // be compared for equality.
      if (enabled[i] && kinematic[i]) x[i] += static_cast<float>(i + 1) * 0.5f;
      EXPECT_EQ(bodies[i]->GetGameObject()->GetTransform()->Position(), Vector3(x[i], 0, 0)) << "body " << i;
    }
  }
}

TEST_F(PhysicsWorldTest, BodiesKeepMovingAroundOnesThatGo) {
  // Destroying bodies renumbers the rest; each must still move by its own velocity.
  std::vector<GameObject*> objects;
  for (int i = 0; i < 4; ++i) {
    GameObject* go = GameObject::Create("Body" + std::to_string(i));
    go->AddComponent<Rigidbody2D>().SetVelocity({static_cast<float>(i + 1), 0});
    objects.push_back(go);
  }
  // Removes the first and a middle body, so the ones left behind both shift place in any packed
  // list. Their velocities, 2 and 4, differ, which would expose a mix-up.
  Destroy(objects[0]);
  Destroy(objects[2]);
  engine.Step(0.5f);
  // A new body joins and an older one is disabled right after the removals, so additions and
  // switches are tried on the changed numbering too.
  GameObject* late = GameObject::Create("Late");
  late->AddComponent<Rigidbody2D>().SetVelocity({0, 8});
  objects[1]->GetComponent<Rigidbody2D>()->SetEnabled(false);
  engine.Step(0.5f);
  // Moved 1 in the first step only, while body 3 moved 2 in each of two steps and the late one 4
  // in its single step.
  EXPECT_EQ(objects[1]->GetTransform()->Position(), Vector3(1, 0, 0));
  EXPECT_EQ(objects[3]->GetTransform()->Position(), Vector3(4, 0, 0));
  EXPECT_EQ(late->GetTransform()->Position(), Vector3(0, 4, 0));
  objects[1]->GetComponent<Rigidbody2D>()->SetEnabled(true);
  engine.Step(0.5f);
  EXPECT_EQ(objects[1]->GetTransform()->Position(), Vector3(2, 0, 0));
}

}  // namespace
