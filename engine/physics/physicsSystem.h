// The physics system of a world: every registered collider on a uniform grid, the queries, and
// the contacts dispatched once per fixed step.
//
// Sections: registry · queries · contacts · grid.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"

namespace engine {

// Whether a query sees trigger colliders. Queries see them unless told otherwise.
enum class QueryTriggers { collide, ignore };

// Lives as long as its world; a scene load empties it with the scene.
//
// Queries see every collider as it stands at the moment of the query, including colliders
// created or moved earlier in the same frame. Results come in a fixed order: rays by distance
// (ties by creation order), overlaps by creation order.
//
// Contacts: at each fixed step, before the components' FixedUpdate, the system finds the pairs
// that overlap, where at least one side is a trigger or has a Body and neither object is the
// other or one of its descendants (an object never touches its own parts), and tells every
// component of both objects that takes the callback (disabled ones too): OnTriggerEnter/Stay/Exit
// when either side is a trigger, OnCollisionEnter/Stay/Exit otherwise. Enter comes in the first
// step of an overlap, Stay in each later one, Exit in the first step without it. A pair whose
// collider was destroyed, disabled or deactivated meanwhile ends without an Exit. Pairs are handled in the creation order of their
// first collider, then of their second; within a pair the older collider's object hears first.
// A pair of colliders neither of which moved, changed or came into play since the last step
// keeps its contact without a new test.
class PhysicsSystem final : public System {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsSystem();
  int order() const override { return -100; }
  void fixedStep() override;
  void sceneUnloaded() override;

  // --- registry (colliders call these) -------------------------------------------------------
  void add(Collider& collider);
  void remove(Collider& collider);
  void shapeChanged(Collider& collider);
  void bodyChanged(GameObject& object, const Body* leaving);
  std::size_t colliderCount() const { return liveCount_; }

  // --- queries -------------------------------------------------------------------------------
  bool raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers, RaycastHit* hit);
  // Every hit along the ray, nearest first; `out` is cleared first.
  void raycastAll(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers,
                  std::vector<RaycastHit>& out);
  // Every collider touching the sphere, in creation order; `out` is cleared first.
  void overlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                     std::vector<Collider*>& out);
  // The first results.size() of them; returns how many were written.
  int overlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                    std::span<Collider*> results);
  bool checkSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers);

  // Brings every cached shape up to date; queries and steps do it themselves.
  void sync();

  // Grid figures, for tests and benchmarks.
  float cellSize() const { return cell_; }
  std::size_t unbinnedCount() const { return overflow_.size(); }

 private:
  // The fields every candidate test reads come first, in one cache line.
  struct Proxy {
    Vec3 mn{0.0f}, mx{0.0f};  // world box
    int id = 0;               // the collider's instance id: creation order
    std::uint32_t stamp = 0;
    std::uint32_t layerBit = 0;  // its object's layer, as of the last refresh
    bool trigger = false;
    bool body = false;
    bool queued = false;    // in changed_
    bool unbinned = false;  // in overflow_
    bool binnedSeeking = false;  // in its cells' seeking list rather than their plain one
    std::uint32_t generation = 0;
    Collider* collider = nullptr;  // null: a free slot
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    WorldShape shape;
    int cx0 = 0, cz0 = 0, cx1 = -1, cz1 = -1;  // binned cells; cx1 < cx0: unbinned
    std::int32_t nextOnTransform = -1;
    std::uint32_t movedEpoch = 0;  // the last contact step before which it was refreshed
  };
  struct Pair {
    std::uint64_t key;  // older id << 32 | younger id
    std::int32_t a, b;  // slots: a holds the older collider
    std::uint32_t genA, genB;
    bool trigger;
    bool operator<(const Pair& o) const { return key < o.key; }
  };

  bool usable(const Proxy& p) const;
  static bool wanted(const Proxy& p, LayerMask mask, QueryTriggers triggers);
  bool rayHits(const Proxy& p, const Vec3& o, const Vec3& d, const Vec3& invDir, float reach, LayerMask mask,
               QueryTriggers triggers, float& t, Vec3& normal) const;
  bool touchesSphere(const Proxy& p, const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers) const;
  void refresh(std::int32_t slot);
  std::uint32_t nextStamp();

  // Which colliders of a cell a walk visits: all, or only the triggers and bodies.
  enum class Visiting { all, seeking };
  template <class Visit>
  void forCellsIn(const Vec3& mn, const Vec3& mx, LayerMask mask, Visiting which, Visit&& visit);
  template <class Visit>
  void walkRay(const Vec3& origin, const Vec3& dir, float maxT, LayerMask mask, Visit&& visit);

  bool moved(const Proxy& p) const { return p.movedEpoch == epoch_; }
  // Whether the collider looks for contacts: a trigger, or on an object with a body.
  static bool seeks(const Proxy& p) { return p.trigger || p.body; }
  // Whether p and q touch, with p's side the one that looks (a trigger or a body). The boxes
  // are compared first, inline: most candidates are ruled out there, before their colliders and
  // objects are read.
  bool touching(const Proxy& p, const Proxy& q) const {
    return q.mn.x < p.mx.x && q.mn.y < p.mx.y && q.mn.z < p.mx.z && q.mx.x > p.mn.x && q.mx.y > p.mn.y &&
           q.mx.z > p.mn.z && shapesTouch(p, q);
  }
  bool shapesTouch(const Proxy& p, const Proxy& q) const;
  void addPair(std::int32_t p, std::int32_t q);
  void gatherPairs();
  void dispatch();
  // Whether a component of either side may take this contact's callback.
  bool heard(const Pair& pair, ContactCall call) const {
    const GameObject* a = proxies_[static_cast<std::size_t>(pair.a)].object;
    const GameObject* b = proxies_[static_cast<std::size_t>(pair.b)].object;
    return a && b && ((a->contactCalls() | b->contactCalls()) & call);
  }
  void send(Pair pair, ContactCall call);
  // The callback of `kind` (enter, stay or exit) for the pair, when either side may hear it.
  void tell(const Pair& pair, int kind);
  // A step in which nothing about any collider changed: only the heard stays are told.
  void stayStill();

  void bin(std::int32_t slot);
  void unbin(std::int32_t slot);
  void rebuildGrid();

  std::vector<Proxy> proxies_;
  std::vector<std::int32_t> free_;
  std::size_t liveCount_ = 0;
  // First proxy of each transform; its nodes come and go with the shells.
  std::unordered_map<const Transform*, std::int32_t, std::hash<const Transform*>, std::equal_to<>,
                     pool::Allocator<std::pair<const Transform* const, std::int32_t>>>
      byTransform_;
  std::vector<Transform*> moved_;
  std::vector<std::int32_t> changed_;
  std::uint32_t stamp_ = 0;

  float cell_;
  float originX_ = 0.0f, originZ_ = 0.0f;
  int nx_ = 0, nz_ = 0;
  // A cell keeps the height range and the layers of everything ever binned in it (until the
  // next rebuild), so a ray passing high over the map skips the cells below it and a query for
  // enemies skips the cells that only ever held blocks. Its triggers and bodies are listed apart
  // from its plain colliders: a plain collider that moved looks only for the former, and the
  // enemies crowding the path are plain. The lists grow as crowds walk in: their blocks are
  // recycled, so a list left behind gives its room to the next.
  struct Cell {
    PooledVector<std::int32_t> items;    // plain colliders
    PooledVector<std::int32_t> seeking;  // triggers and colliders with a body
    float minY = kInfinity;
    float maxY = -kInfinity;
    std::uint32_t layers = 0;
  };
  static void widen(Cell& cell, const Proxy& p) {
    cell.minY = std::min(cell.minY, p.mn.y);
    cell.maxY = std::max(cell.maxY, p.mx.y);
    cell.layers |= p.layerBit;
  }
  std::vector<Cell> cells_;
  std::vector<std::int32_t> overflow_;  // outside the grid, or too large for it
  std::size_t rebuildAt_;

  std::vector<Pair> pairs_, previous_, freshPairs_;
  // Contact steps so far plus one, and the proxies refreshed since the last one.
  std::uint32_t epoch_ = 1;
  std::vector<std::int32_t> movedSlots_;
  bool removedSinceStep_ = false;
  // Indexes in previous_ of the contacts whose stay someone hears, as of contactCallsAdded()
  // heardStaysAt_; worked out again when the contacts change or a listener comes.
  std::vector<std::size_t> heardStays_;
  bool heardStaysKnown_ = false;
  std::uint64_t heardStaysAt_ = 0;
  std::vector<std::int32_t> scratch_;
  std::vector<Collider*> hitColliders_;
};

}  // namespace engine
