// Colliders on a uniform grid over the ground plane, the queries that walk it, and the contact
// step.
//
// Sections: registry · grid · queries · contacts.
#include "engine/physics/physicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameObject.h"
#include "engine/physics/shapes.h"

namespace engine {
namespace {

// Blocks stand 2 to 4 units apart; with cells of 2 a block fills one to four cells, a short
// query reads a handful of cells and a ray across the battlefield crosses a few dozen.
constexpr float kCellSize = 2.0f;
// A collider spanning more cells (a ground plane, a huge trigger) stays off the grid and is
// tested by every query instead.
constexpr int kMaxCellsPerProxy = 64;
constexpr int kMaxCellsPerAxis = 512;
constexpr std::size_t kFirstRebuild = 16;
constexpr float kGridMargin = 8.0f * kCellSize;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::uint64_t pairKey(int older, int younger) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(older)) << 32) |
         static_cast<std::uint32_t>(younger);
}

}  // namespace

PhysicsSystem::PhysicsSystem() : cell_(kCellSize), rebuildAt_(kFirstRebuild) {}

// --- registry ----------------------------------------------------------------------------------

void PhysicsSystem::add(Collider& collider) {
  if (collider.proxy_ >= 0) return;
  std::int32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::int32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[static_cast<std::size_t>(slot)];
  const std::uint32_t generation = p.generation + 1;
  p = Proxy{};
  p.generation = generation;
  p.collider = &collider;
  p.object = collider.gameObject();
  p.transform = collider.transform();
  p.id = collider.instanceId();
  p.trigger = collider.isTrigger();
  p.body = p.object->getComponent<Body>() != nullptr;
  auto [it, inserted] = byTransform_.try_emplace(p.transform, slot);
  if (inserted) {
    p.transform->addWatch();
  } else {
    p.nextOnTransform = it->second;
    it->second = slot;
  }
  collider.proxy_ = slot;
  ++liveCount_;
  // The contact lists get their room as colliders come (two contacts a collider), so a step's
  // lists need not grow while the crowd on the field moves about.
  if (pairs_.capacity() < 2 * liveCount_) {
    const std::size_t room = 4 * liveCount_;
    pairs_.reserve(room);
    previous_.reserve(room);
    freshPairs_.reserve(room);
  }
  refresh(slot);
}

void PhysicsSystem::remove(Collider& collider) {
  const std::int32_t slot = collider.proxy_;
  if (slot < 0 || static_cast<std::size_t>(slot) >= proxies_.size()) return;
  Proxy& p = proxies_[static_cast<std::size_t>(slot)];
  if (p.collider != &collider) return;
  unbin(slot);
  auto it = byTransform_.find(p.transform);
  if (it != byTransform_.end()) {
    if (it->second == slot) {
      if (p.nextOnTransform < 0) {
        p.transform->removeWatch();
        byTransform_.erase(it);
      } else {
        it->second = p.nextOnTransform;
      }
    } else {
      for (std::int32_t s = it->second; s >= 0;) {
        Proxy& q = proxies_[static_cast<std::size_t>(s)];
        if (q.nextOnTransform == slot) {
          q.nextOnTransform = p.nextOnTransform;
          break;
        }
        s = q.nextOnTransform;
      }
    }
  }
  p.collider = nullptr;
  p.object = nullptr;
  p.transform = nullptr;
  ++p.generation;
  removedSinceStep_ = true;
  free_.push_back(slot);
  collider.proxy_ = -1;
  --liveCount_;
}

void PhysicsSystem::shapeChanged(Collider& collider) {
  const std::int32_t slot = collider.proxy_;
  if (slot < 0) return;
  Proxy& p = proxies_[static_cast<std::size_t>(slot)];
  p.trigger = collider.isTrigger();
  if (!p.queued) {
    p.queued = true;
    changed_.push_back(slot);
  }
}

void PhysicsSystem::bodyChanged(GameObject& object, const Body* leaving) {
  auto it = byTransform_.find(object.transform());
  if (it == byTransform_.end()) return;
  bool body = false;
  for (const auto& c : object.components()) {
    const auto* b = dynamic_cast<const Body*>(c.get());
    body = body || (b && b != leaving && !c->isDestroyed());
  }
  for (std::int32_t s = it->second; s >= 0; s = proxies_[static_cast<std::size_t>(s)].nextOnTransform) {
    Proxy& p = proxies_[static_cast<std::size_t>(s)];
    p.body = body;
    if (!p.queued) {
      p.queued = true;
      changed_.push_back(s);
    }
  }
}

void PhysicsSystem::sceneUnloaded() {
  movedSlots_.clear();
  ++epoch_;
  pairs_.clear();
  previous_.clear();
  heardStays_.clear();
  heardStaysKnown_ = false;
  changed_.clear();
  if (liveCount_ == 0) {
    proxies_.clear();
    free_.clear();
    byTransform_.clear();
    overflow_.clear();
    cells_.clear();
    nx_ = nz_ = 0;
    rebuildAt_ = kFirstRebuild;
  }
}

void PhysicsSystem::sync() {
  Transform::takeMoved(moved_);
  for (Transform* t : moved_) {
    auto it = byTransform_.find(t);
    if (it == byTransform_.end()) continue;
    for (std::int32_t s = it->second; s >= 0; s = proxies_[static_cast<std::size_t>(s)].nextOnTransform) refresh(s);
  }
  for (std::int32_t s : changed_) {
    Proxy& p = proxies_[static_cast<std::size_t>(s)];
    p.queued = false;
    if (p.collider) refresh(s);
  }
  changed_.clear();
  if (overflow_.size() >= rebuildAt_) rebuildGrid();
}

void PhysicsSystem::refresh(std::int32_t slot) {
  Proxy& p = proxies_[static_cast<std::size_t>(slot)];
  if (p.movedEpoch != epoch_) {
    p.movedEpoch = epoch_;
    movedSlots_.push_back(slot);
  }
  p.shape = p.collider->worldShape();
  p.layerBit = 1u << p.object->layer();
  const Bounds b = p.shape.aabb();
  const Vec3 mn = b.min();
  const Vec3 mx = b.max();
  if (!p.unbinned && p.cx1 >= p.cx0 && finite(mn) && finite(mx)) {
    const int cx0 = static_cast<int>(std::floor((mn.x - originX_) / cell_));
    const int cz0 = static_cast<int>(std::floor((mn.z - originZ_) / cell_));
    const int cx1 = static_cast<int>(std::floor((mx.x - originX_) / cell_));
    const int cz1 = static_cast<int>(std::floor((mx.z - originZ_) / cell_));
    // Still in the same cells and lists: the common case of a small move. The cells' height
    // ranges and layers may still have to grow (a shaking block, a tower lifted in hand, a new
    // layer).
    if (cx0 == p.cx0 && cz0 == p.cz0 && cx1 == p.cx1 && cz1 == p.cz1 && seeks(p) == p.binnedSeeking) {
      p.mn = mn;
      p.mx = mx;
      for (int z = cz0; z <= cz1; ++z) {
        for (int x = cx0; x <= cx1; ++x) widen(cells_[static_cast<std::size_t>(z * nx_ + x)], p);
      }
      return;
    }
  }
  unbin(slot);
  p.mn = mn;
  p.mx = mx;
  bin(slot);
}

bool PhysicsSystem::usable(const Proxy& p) const {
  return p.collider && p.collider->enabled() && !p.collider->isDestroyed() && p.object->activeInHierarchy() &&
         !p.object->isDestroyed();
}

bool PhysicsSystem::wanted(const Proxy& p, LayerMask mask, QueryTriggers triggers) {
  return (p.layerBit & static_cast<std::uint32_t>(mask)) != 0 && !(triggers == QueryTriggers::ignore && p.trigger);
}

std::uint32_t PhysicsSystem::nextStamp() {
  if (++stamp_ == 0) {
    for (Proxy& p : proxies_) p.stamp = 0;
    stamp_ = 1;
  }
  return stamp_;
}

// --- grid --------------------------------------------------------------------------------------

void PhysicsSystem::bin(std::int32_t slot) {
  Proxy& p = proxies_[static_cast<std::size_t>(slot)];
  if (nx_ > 0 && finite(p.mn) && finite(p.mx)) {
    const float fx0 = std::floor((p.mn.x - originX_) / cell_);
    const float fz0 = std::floor((p.mn.z - originZ_) / cell_);
    const float fx1 = std::floor((p.mx.x - originX_) / cell_);
    const float fz1 = std::floor((p.mx.z - originZ_) / cell_);
    if (fx0 >= 0.0f && fz0 >= 0.0f && fx1 < static_cast<float>(nx_) && fz1 < static_cast<float>(nz_) &&
        (fx1 - fx0 + 1.0f) * (fz1 - fz0 + 1.0f) <= static_cast<float>(kMaxCellsPerProxy)) {
      p.cx0 = static_cast<int>(fx0);
      p.cz0 = static_cast<int>(fz0);
      p.cx1 = static_cast<int>(fx1);
      p.cz1 = static_cast<int>(fz1);
      p.binnedSeeking = seeks(p);
      for (int z = p.cz0; z <= p.cz1; ++z) {
        for (int x = p.cx0; x <= p.cx1; ++x) {
          Cell& cell = cells_[static_cast<std::size_t>(z * nx_ + x)];
          (p.binnedSeeking ? cell.seeking : cell.items).push_back(slot);
          widen(cell, p);
        }
      }
      return;
    }
  }
  p.cx0 = 0;
  p.cx1 = -1;
  p.unbinned = true;
  overflow_.push_back(slot);
}

void PhysicsSystem::unbin(std::int32_t slot) {
  Proxy& p = proxies_[static_cast<std::size_t>(slot)];
  auto take = [slot](auto& list) {
    auto it = std::find(list.begin(), list.end(), slot);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (p.unbinned) {
    take(overflow_);
    p.unbinned = false;
  } else {
    for (int z = p.cz0; z <= p.cz1; ++z) {
      for (int x = p.cx0; x <= p.cx1; ++x) {
        Cell& cell = cells_[static_cast<std::size_t>(z * nx_ + x)];
        take(p.binnedSeeking ? cell.seeking : cell.items);
      }
    }
  }
  p.cx0 = 0;
  p.cx1 = -1;
}

void PhysicsSystem::rebuildGrid() {
  // The grid covers where most colliders are; a few far-flung ones stay off it.
  std::vector<float> xs;
  std::vector<float> zs;
  const float maxSpan = cell_ * 8.0f;
  for (const Proxy& p : proxies_) {
    if (!p.collider || !finite(p.mn) || !finite(p.mx)) continue;
    if (p.mx.x - p.mn.x > maxSpan || p.mx.z - p.mn.z > maxSpan) continue;
    xs.push_back((p.mn.x + p.mx.x) * 0.5f);
    zs.push_back((p.mn.z + p.mx.z) * 0.5f);
  }
  for (Proxy& p : proxies_) {
    p.cx0 = 0;
    p.cx1 = -1;
    p.unbinned = false;
  }
  overflow_.clear();
  cells_.clear();
  nx_ = nz_ = 0;
  if (!xs.empty()) {
    auto spread = [](std::vector<float>& v, float& lo, float& hi) {
      const std::size_t cut = v.size() / 100;
      std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(cut), v.end());
      lo = v[cut];
      std::nth_element(v.begin(), v.end() - 1 - static_cast<std::ptrdiff_t>(cut), v.end());
      hi = v[v.size() - 1 - cut];
    };
    float x0, x1, z0, z1;
    spread(xs, x0, x1);
    spread(zs, z0, z1);
    auto axis = [this](float lo, float hi, float& origin) {
      lo -= kGridMargin;
      hi += kGridMargin;
      int n = static_cast<int>(std::ceil((hi - lo) / cell_));
      if (n > kMaxCellsPerAxis) {
        lo = (lo + hi) * 0.5f - kMaxCellsPerAxis * cell_ * 0.5f;
        n = kMaxCellsPerAxis;
      }
      origin = std::floor(lo / cell_) * cell_;
      return std::max(1, n + 1);
    };
    nx_ = axis(x0, x1, originX_);
    nz_ = axis(z0, z1, originZ_);
    cells_.resize(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_));
  }
  for (std::size_t s = 0; s < proxies_.size(); ++s) {
    if (proxies_[s].collider) bin(static_cast<std::int32_t>(s));
  }
  rebuildAt_ = std::max(kFirstRebuild, overflow_.size() * 2 + kFirstRebuild);
}

template <class Visit>
void PhysicsSystem::forCellsIn(const Vec3& mn, const Vec3& mx, LayerMask mask, Visiting which, Visit&& visit) {
  const auto layers = static_cast<std::uint32_t>(mask);
  const std::uint32_t stamp = nextStamp();
  auto touch = [&](std::int32_t s) {
    Proxy& p = proxies_[static_cast<std::size_t>(s)];
    if (p.stamp == stamp) return;
    p.stamp = stamp;
    visit(s);
  };
  for (std::size_t i = 0; i < overflow_.size(); ++i) touch(overflow_[i]);
  if (nx_ == 0 || !finite(mn) || !finite(mx)) return;
  const float fx0 = std::floor((mn.x - originX_) / cell_);
  const float fz0 = std::floor((mn.z - originZ_) / cell_);
  const float fx1 = std::floor((mx.x - originX_) / cell_);
  const float fz1 = std::floor((mx.z - originZ_) / cell_);
  if (fx1 < 0.0f || fz1 < 0.0f || fx0 >= static_cast<float>(nx_) || fz0 >= static_cast<float>(nz_)) return;
  const int x0 = std::max(0, static_cast<int>(fx0));
  const int z0 = std::max(0, static_cast<int>(fz0));
  const int x1 = std::min(nx_ - 1, static_cast<int>(fx1));
  const int z1 = std::min(nz_ - 1, static_cast<int>(fz1));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const Cell& cell = cells_[static_cast<std::size_t>(z * nx_ + x)];
      if (mn.y > cell.maxY || mx.y < cell.minY || (cell.layers & layers) == 0) continue;
      for (std::size_t i = 0; i < cell.seeking.size(); ++i) touch(cell.seeking[i]);
      if (which == Visiting::seeking) continue;
      for (std::size_t i = 0; i < cell.items.size(); ++i) touch(cell.items[i]);
    }
  }
}

// Visits the colliders that the ray's shadow on the ground crosses, cell by cell from the
// origin. `visit` returns the nearest hit distance found so far; the walk stops once no later
// cell can hold a nearer one.
template <class Visit>
void PhysicsSystem::walkRay(const Vec3& o, const Vec3& d, float maxT, LayerMask mask, Visit&& visit) {
  const auto layers = static_cast<std::uint32_t>(mask);
  const std::uint32_t stamp = nextStamp();
  float best = kInfinity;
  auto touch = [&](std::int32_t s) {
    Proxy& p = proxies_[static_cast<std::size_t>(s)];
    if (p.stamp == stamp) return;
    p.stamp = stamp;
    best = visit(s);
  };
  for (std::size_t i = 0; i < overflow_.size(); ++i) touch(overflow_[i]);
  if (nx_ == 0) return;
  constexpr float kFlat = 1e-9f;
  const float gx0 = originX_;
  const float gz0 = originZ_;
  const float gx1 = originX_ + static_cast<float>(nx_) * cell_;
  const float gz1 = originZ_ + static_cast<float>(nz_) * cell_;
  float t0 = 0.0f;
  float t1 = maxT;
  auto clip = [&](float o1, float d1, float lo, float hi) {
    if (std::abs(d1) < kFlat) return o1 >= lo && o1 <= hi;
    float a = (lo - o1) / d1;
    float b = (hi - o1) / d1;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  };
  if (!clip(o.x, d.x, gx0, gx1) || !clip(o.z, d.z, gz0, gz1)) return;
  if (best <= t0) return;
  const Vec3 start = o + d * t0;
  int ix = std::clamp(static_cast<int>(std::floor((start.x - gx0) / cell_)), 0, nx_ - 1);
  int iz = std::clamp(static_cast<int>(std::floor((start.z - gz0) / cell_)), 0, nz_ - 1);
  const int stepX = std::abs(d.x) < kFlat ? 0 : (d.x > 0.0f ? 1 : -1);
  const int stepZ = std::abs(d.z) < kFlat ? 0 : (d.z > 0.0f ? 1 : -1);
  float tMaxX = stepX == 0 ? kInfinity : (gx0 + static_cast<float>(ix + (stepX > 0 ? 1 : 0)) * cell_ - o.x) / d.x;
  float tMaxZ = stepZ == 0 ? kInfinity : (gz0 + static_cast<float>(iz + (stepZ > 0 ? 1 : 0)) * cell_ - o.z) / d.z;
  const float tDeltaX = stepX == 0 ? kInfinity : cell_ / std::abs(d.x);
  const float tDeltaZ = stepZ == 0 ? kInfinity : cell_ / std::abs(d.z);
  float enterT = t0;
  for (;;) {
    const float exitT = std::min(tMaxX, tMaxZ);
    const Cell& cell = cells_[static_cast<std::size_t>(iz * nx_ + ix)];
    // The ray's height while over this cell.
    const float ya = o.y + d.y * enterT;
    const float yb = o.y + d.y * std::min(exitT, t1);
    if ((cell.layers & layers) != 0 && std::max(ya, yb) >= cell.minY && std::min(ya, yb) <= cell.maxY) {
      for (std::size_t i = 0; i < cell.seeking.size(); ++i) touch(cell.seeking[i]);
      for (std::size_t i = 0; i < cell.items.size(); ++i) touch(cell.items[i]);
    }
    if (best <= exitT || exitT > t1) break;
    enterT = exitT;
    if (tMaxX < tMaxZ) {
      ix += stepX;
      tMaxX += tDeltaX;
    } else {
      iz += stepZ;
      tMaxZ += tDeltaZ;
    }
    if (ix < 0 || ix >= nx_ || iz < 0 || iz >= nz_) break;
  }
}

// --- queries -----------------------------------------------------------------------------------

namespace {
Vec3 inverse(const Vec3& d) {
  auto inv = [](float v) { return v == 0.0f ? PhysicsSystem::kInfinity : 1.0f / v; };
  return {inv(d.x), inv(d.y), inv(d.z)};
}
bool usableRay(const Ray& ray, float maxDistance) {
  return glm::dot(ray.direction, ray.direction) > 0.5f && finite(ray.origin) && maxDistance >= 0.0f;
}
}  // namespace

// The proxy's own fields first (layer, trigger, box); the collider and its object, and the
// exact shape, only for what they let through.
bool PhysicsSystem::rayHits(const Proxy& p, const Vec3& o, const Vec3& d, const Vec3& invDir, float reach,
                            LayerMask mask, QueryTriggers triggers, float& t, Vec3& normal) const {
  float enter = 0.0f;
  if (!wanted(p, mask, triggers) || !shapes::rayAabb(o, invDir, p.mn, p.mx, reach, enter)) return false;
  return usable(p) && shapes::rayShape(o, d, p.shape, reach, t, normal);
}

bool PhysicsSystem::raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers,
                            RaycastHit* hit) {
  if (!usableRay(ray, maxDistance)) return false;
  sync();
  const Vec3& o = ray.origin;
  const Vec3& d = ray.direction;
  const Vec3 invDir = inverse(d);
  float best = kInfinity;
  int bestId = 0;
  std::int32_t bestSlot = -1;
  Vec3 bestNormal{0.0f};
  walkRay(o, d, maxDistance, mask, [&](std::int32_t s) {
    const Proxy& p = proxies_[static_cast<std::size_t>(s)];
    float t = 0.0f;
    Vec3 n{0.0f};
    if (!rayHits(p, o, d, invDir, std::min(maxDistance, best), mask, triggers, t, n)) return best;
    if (t < best || (t == best && p.id < bestId)) {
      best = t;
      bestId = p.id;
      bestSlot = s;
      bestNormal = n;
    }
    return best;
  });
  if (bestSlot < 0) return false;
  if (hit) {
    hit->collider = proxies_[static_cast<std::size_t>(bestSlot)].collider;
    hit->distance = best;
    hit->point = ray.getPoint(best);
    hit->normal = bestNormal;
  }
  return true;
}

void PhysicsSystem::raycastAll(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers,
                               std::vector<RaycastHit>& out) {
  out.clear();
  if (!usableRay(ray, maxDistance)) return;
  sync();
  const Vec3& o = ray.origin;
  const Vec3& d = ray.direction;
  const Vec3 invDir = inverse(d);
  walkRay(o, d, maxDistance, mask, [&](std::int32_t s) {
    const Proxy& p = proxies_[static_cast<std::size_t>(s)];
    float t = 0.0f;
    Vec3 n{0.0f};
    if (rayHits(p, o, d, invDir, maxDistance, mask, triggers, t, n)) out.push_back({p.collider, ray.getPoint(t), n, t});
    return kInfinity;
  });
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->instanceId() < b.collider->instanceId();
  });
}

bool PhysicsSystem::touchesSphere(const Proxy& p, const Vec3& center, float radius, LayerMask mask,
                                  QueryTriggers triggers) const {
  if (!wanted(p, mask, triggers)) return false;
  const Vec3 mn = center - Vec3(radius);
  const Vec3 mx = center + Vec3(radius);
  if (p.mn.x > mx.x || p.mn.y > mx.y || p.mn.z > mx.z || p.mx.x < mn.x || p.mx.y < mn.y || p.mx.z < mn.z) return false;
  return usable(p) && shapes::sphereTouches(center, radius, p.shape);
}

void PhysicsSystem::overlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                                  std::vector<Collider*>& out) {
  out.clear();
  if (!finite(center) || !(radius >= 0.0f)) return;
  sync();
  scratch_.clear();
  forCellsIn(center - Vec3(radius), center + Vec3(radius), mask, Visiting::all, [&](std::int32_t s) {
    if (touchesSphere(proxies_[static_cast<std::size_t>(s)], center, radius, mask, triggers)) scratch_.push_back(s);
  });
  std::sort(scratch_.begin(), scratch_.end(), [this](std::int32_t a, std::int32_t b) {
    return proxies_[static_cast<std::size_t>(a)].id < proxies_[static_cast<std::size_t>(b)].id;
  });
  out.reserve(scratch_.size());
  for (std::int32_t s : scratch_) out.push_back(proxies_[static_cast<std::size_t>(s)].collider);
}

int PhysicsSystem::overlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                                 std::span<Collider*> results) {
  std::vector<Collider*> all;
  all.swap(hitColliders_);
  overlapSphere(center, radius, mask, triggers, all);
  const std::size_t n = std::min(all.size(), results.size());
  std::copy_n(all.begin(), n, results.begin());
  all.swap(hitColliders_);
  return static_cast<int>(n);
}

bool PhysicsSystem::checkSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
  if (!finite(center) || !(radius >= 0.0f)) return false;
  sync();
  bool found = false;
  forCellsIn(center - Vec3(radius), center + Vec3(radius), mask, Visiting::all, [&](std::int32_t s) {
    found = found || touchesSphere(proxies_[static_cast<std::size_t>(s)], center, radius, mask, triggers);
  });
  return found;
}

// --- contacts ----------------------------------------------------------------------------------

namespace {
enum ContactKind { kEnter, kStay, kExit };

ContactCall contactCall(bool trigger, int kind) {
  static constexpr ContactCall calls[2][3] = {
      {kCollisionEnterCall, kCollisionStayCall, kCollisionExitCall},
      {kTriggerEnterCall, kTriggerStayCall, kTriggerExitCall},
  };
  return calls[trigger ? 1 : 0][kind];
}

void deliver(GameObject* go, Collider& other, ContactCall call) {
  if (!(go->contactCalls() & call)) return;
  Collision collision{&other};
  const auto& components = go->components();
  // By index: a callback may add components to the object.
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (go->isDestroyed()) return;
    Component* c = components[i].get();
    if (!(c->contactCalls() & call) || c->isDestroyed() || !c->wasAwakened()) continue;
    switch (call) {
      case kTriggerEnterCall: c->OnTriggerEnter(other); break;
      case kTriggerStayCall: c->OnTriggerStay(other); break;
      case kTriggerExitCall: c->OnTriggerExit(other); break;
      case kCollisionEnterCall: c->OnCollisionEnter(collision); break;
      case kCollisionStayCall: c->OnCollisionStay(collision); break;
      default: c->OnCollisionExit(collision); break;
    }
  }
}
}  // namespace

void PhysicsSystem::fixedStep() {
  sync();
  // Nothing came, went, moved or changed since the last step (an idle battle, most steps): every
  // contact carries on as it was. A collider whose object was destroyed meanwhile still counts
  // until it goes at the end of the frame; its contacts are told nothing either way.
  if (movedSlots_.empty() && !removedSinceStep_) {
    ++epoch_;
    stayStill();
    return;
  }
  removedSinceStep_ = false;
  gatherPairs();
  dispatch();
  heardStays_.clear();
  heardStaysKnown_ = false;
}

void PhysicsSystem::stayStill() {
  // The contacts someone hears, found once for as long as the contacts and their listeners
  // stay as they are: listeners only drop out meanwhile, and tell checks each one again.
  if (!heardStaysKnown_ || heardStaysAt_ != GameObject::contactCallsAdded()) {
    heardStays_.clear();
    for (std::size_t i = 0; i < previous_.size(); ++i) {
      if (heard(previous_[i], contactCall(previous_[i].trigger, kStay))) heardStays_.push_back(i);
    }
    heardStaysKnown_ = true;
    heardStaysAt_ = GameObject::contactCallsAdded();
  }
  // By index and checked each time: a callback may load a scene, which empties the lists.
  for (std::size_t k = 0; k < heardStays_.size(); ++k) {
    const std::size_t i = heardStays_[k];
    if (i >= previous_.size()) break;
    tell(previous_[i], kStay);
    if (heardStaysAt_ != GameObject::contactCallsAdded()) {
      // A callback gave someone new ears (a component, an object): the rest are asked in turn.
      heardStaysKnown_ = false;
      for (std::size_t r = i + 1; r < previous_.size(); ++r) tell(previous_[r], kStay);
      break;
    }
  }
}

bool PhysicsSystem::shapesTouch(const Proxy& p, const Proxy& q) const {
  if (!usable(p) || !usable(q) || !shapes::overlap(p.shape, q.shape)) return false;
  // An object never touches its own parts (a tower and the child box around it).
  return !p.transform->isChildOf(q.transform) && !q.transform->isChildOf(p.transform);
}

void PhysicsSystem::addPair(std::int32_t self, std::int32_t other) {
  const Proxy& p = proxies_[static_cast<std::size_t>(self)];
  const Proxy& q = proxies_[static_cast<std::size_t>(other)];
  const bool pOlder = p.id < q.id;
  Pair pair;
  pair.key = pOlder ? pairKey(p.id, q.id) : pairKey(q.id, p.id);
  pair.a = pOlder ? self : other;
  pair.b = pOlder ? other : self;
  pair.genA = proxies_[static_cast<std::size_t>(pair.a)].generation;
  pair.genB = proxies_[static_cast<std::size_t>(pair.b)].generation;
  pair.trigger = p.trigger || q.trigger;
  pairs_.push_back(pair);
}

void PhysicsSystem::gatherPairs() {
  pairs_.clear();

  // Two colliders that stayed put since the last step touch as they did: every change that could
  // part them or bring them together (a move, a new shape or trigger flag, a body, coming into
  // play) refreshed one of them. Only leaving play is read here.
  for (const Pair& old : previous_) {
    const Proxy& a = proxies_[static_cast<std::size_t>(old.a)];
    const Proxy& b = proxies_[static_cast<std::size_t>(old.b)];
    if (!a.collider || !b.collider || a.generation != old.genA || b.generation != old.genB) continue;
    if (moved(a) || moved(b) || !usable(a) || !usable(b)) continue;
    pairs_.push_back(old);
  }
  const std::size_t kept = pairs_.size();

  std::sort(movedSlots_.begin(), movedSlots_.end());
  movedSlots_.erase(std::unique(movedSlots_.begin(), movedSlots_.end()), movedSlots_.end());
  for (const std::int32_t self : movedSlots_) {
    const Proxy& p = proxies_[static_cast<std::size_t>(self)];
    if (!p.collider || !moved(p) || !usable(p)) continue;
    if (seeks(p)) {
      // A moved collider that looks for contacts tests everything around it. Two that both
      // look and both moved meet once, from the older one's side.
      forCellsIn(p.mn, p.mx, kAllLayers, Visiting::all, [&](std::int32_t s) {
        if (s == self) return;
        const Proxy& q = proxies_[static_cast<std::size_t>(s)];
        if (!q.collider || q.object == p.object) return;
        if (seeks(q) && moved(q) && q.id < p.id) return;
        if (touching(p, q)) addPair(self, s);
      });
    } else {
      // A moved plain collider is found by the ones around it that look and stayed put (those
      // that moved find it themselves).
      forCellsIn(p.mn, p.mx, kAllLayers, Visiting::seeking, [&](std::int32_t s) {
        const Proxy& q = proxies_[static_cast<std::size_t>(s)];
        if (!q.collider || q.object == p.object || !seeks(q) || moved(q)) return;
        if (touching(q, p)) addPair(s, self);
      });
    }
  }
  movedSlots_.clear();
  ++epoch_;
  // The kept pairs come in order already; only the new ones are sorted, set aside and merged in
  // from the back. No pair is both kept and new: a new one has a side that moved.
  const auto fresh = pairs_.begin() + static_cast<std::ptrdiff_t>(kept);
  if (fresh == pairs_.end()) return;
  std::sort(fresh, pairs_.end());
  if (kept == 0) return;
  freshPairs_.assign(fresh, pairs_.end());
  std::size_t w = pairs_.size();
  std::size_t k = kept;
  std::size_t f = freshPairs_.size();
  while (f > 0) {
    if (k > 0 && freshPairs_[f - 1].key < pairs_[k - 1].key) {
      pairs_[--w] = pairs_[--k];
    } else {
      pairs_[--w] = freshPairs_[--f];
    }
  }
}

void PhysicsSystem::send(const Pair pair, ContactCall call) {
  // Callbacks may add colliders (and so move proxies_ and the contact lists): the pair is a copy,
  // looked up again for each side.
  auto live = [this](std::int32_t slot, std::uint32_t gen) -> Proxy* {
    Proxy& p = proxies_[static_cast<std::size_t>(slot)];
    return (p.collider && p.generation == gen && usable(p)) ? &p : nullptr;
  };
  Proxy* a = live(pair.a, pair.genA);
  Proxy* b = live(pair.b, pair.genB);
  if (!a || !b) return;
  Collider* ca = a->collider;
  Collider* cb = b->collider;
  GameObject* oa = a->object;
  GameObject* ob = b->object;
  deliver(oa, *cb, call);
  if (!live(pair.a, pair.genA) || !live(pair.b, pair.genB)) return;
  deliver(ob, *ca, call);
}

void PhysicsSystem::tell(const Pair& pair, int kind) {
  const ContactCall call = contactCall(pair.trigger, kind);
  if (heard(pair, call)) send(pair, call);
}

void PhysicsSystem::dispatch() {
  // Most contacts are heard by neither side (a block's trigger against its neighbour's ground):
  // they are kept, and nothing more is done for them.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < previous_.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < previous_.size() && previous_[i].key < pairs_[j].key)) {
      tell(previous_[i++], kExit);
    } else if (i == previous_.size() || pairs_[j].key < previous_[i].key) {
      tell(pairs_[j++], kEnter);
    } else {
      if (previous_[i].trigger == pairs_[j].trigger) {
        tell(pairs_[j], kStay);
      } else {
        tell(previous_[i], kExit);
        tell(pairs_[j], kEnter);
      }
      ++i;
      ++j;
    }
  }
  previous_.swap(pairs_);
}

}  // namespace engine
