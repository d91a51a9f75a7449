/*
 * Plays each bounce as one tween sequence in which the stretch and the optional hop take turns.
 * Targets come from the scale and position saved at the start, so repeated bounces do not drift.
 */
#include "game/placement/placingAnimation.h"

#include <cmath>

#include "engine/core/gameObject.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace game {

void placingAnimation::Start() {
  startScale = transform()->localScale();
  startPos = transform()->localPosition();
}

void placingAnimation::startStretchAnimation() { bounce(bounceAmmount, true); }

// With the default 1.8 this adds 0.9 to the y scale.
void placingAnimation::startStretchAnimationLight() { bounce(bounceAmmount * 0.5f, false); }

void placingAnimation::bounce(float stretch, bool hop) {
  if (animating) return;
  animating = true;
  engine::Transform* t = transform();
  // The closing correction below runs with animating already false, so it can still be under way
  // here.
  engine::tween::kill(t);
  const bool moves = hop && moveUp != 0.0f;
  engine::Sequence s = engine::tween::sequence(gameObject());
  if (moves) s.append(engine::tween::localMoveY(t, startPos.y + moveUp, kHop));
  s.append(engine::tween::scaleY(t, startScale.y + stretch, kStretch));
  if (moves) s.append(engine::tween::localMoveY(t, startPos.y, kHop));
  s.append(engine::tween::scaleY(t, startScale.y, kStretch));
  s.setUnscaled();
  s.onComplete([this] {
    animating = false;
    engine::Transform* own = transform();
    if (std::abs(own->localScale().y - startScale.y) > 1e-6f) {
      engine::tween::scaleY(own, startScale.y, kStretch).setUnscaled();
    }
  });
}

}  // namespace game
