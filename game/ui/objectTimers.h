// Components that scenes and templates carry on their own objects: a removal timer, the switch
// between an effect's desktop and phone variants, the menu's rare hidden figure, and a ready
// pool of tracer projectiles.
#pragma once

#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/gameObject.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

// Hides (setActive) or destroys its object `time` seconds of game time after it is armed: at
// start (onStart) or at every showing. Hiding the object before then cancels the removal.
class DestroyTimer : public engine::Component {
 public:
  float time = 5.0f;
  bool setActive = false;
  bool onStart = true;
  bool isDestroyed = false;

  void Start() override;
  void OnEnable() override;
  void dumpFields(engine::Json& out) const override;
  bool armed() const { return armed_; }

 private:
  void arm();
  engine::Routine removal();
  bool armed_ = false;
};

// Shows the desktop or the phone variant of an effect once, at start: the desktop build at
// quality 0 and every phone take the phone variant.
class effectSwitch : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pcEffect, mobileEffect;
  void Start() override;
  void dumpFields(engine::Json& out) const override;
  // "pc", "mobile" or "none".
  const char* variant() const;
};

// The main menu's hidden figure: about one start in ten shows its button; the button flies the
// icon into view, and a tap on the icon opens its screen.
class velmor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> icon, velmorScreen, mainBtn;
  engine::Vec3 startPos{0.0f};
  engine::Vec3 showedPos{0.0f};
  int iconLayerMask = 0;
  // The draw that decided the button, for the dump.
  int draw = 0;
  static constexpr int kShowAtMost = 10;

  void Start() override;
  void Update() override;
  void showIcon();
  void dumpFields(engine::Json& out) const override;

 private:
  void test(engine::Vec2 screen);
};

// A queue of inactive copies of the bullet template, made at creation.
class BulletPool : public engine::Component {
 public:
  static BulletPool* Instance;
  std::string bulletTemplate;
  int poolSize = 100;

  // Fills the pool; the scene calls it once the template name is set.
  void fill();
  engine::GameObject* GetBullet();
  void ReturnBullet(engine::GameObject* bullet);
  void Awake() override;
  void OnDestroy() override;
  void dumpFields(engine::Json& out) const override;
  std::size_t queued() const { return pool_.size(); }

 private:
  engine::GameObject* makeCopy(engine::Transform* parent = nullptr);
  std::deque<engine::Ref<engine::GameObject>> pool_;
  engine::Ref<engine::GameObject> holder_;
};

}  // namespace game
