// The daily wheel of the main menu: a spin per new UTC date (asked of a time service, the
// computer's clock when it cannot be reached), spent on a prize wheel that turns for eight
// seconds to a piece picked by weighted chance.
//
// Sections: the time reply · WheelPiece and the prizes · DailyRoulette · LuckyRotary.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audioClip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/net/https.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

// --- the time reply ----------------------------------------------------------------------------

// The UTC date "yyyy-MM-dd" of an ISO date and time ("2025-03-04T23:30:00.1234567", a "Z" or
// "+01:00" zone moving it to UTC); nothing when it does not read as one.
std::optional<std::string> utcDateOf(std::string_view dateTime);
// The "dateTime" value of the time service's reply, read as JSON, else by a text search.
std::optional<std::string> dateTimeOfReply(std::string_view body);
// "yyyy-MM-dd" of a moment in seconds since 1970 (UTC).
std::string utcDateOfSeconds(std::int64_t seconds);

// --- WheelPiece and the prizes -----------------------------------------------------------------

struct WheelPiece {
  engine::ui::SpriteRef Icon;
  std::string Label;
  // The prize code (grantPrize).
  int Amount = 0;
  float Chance = 100.0f;
  int Index = 0;
  double _weight = 0.0;
};

// Pays the prize of code `code`; an unknown code pays nothing.
void grantPrize(int code);

// --- DailyRoulette -----------------------------------------------------------------------------

class LuckyRotary;

class DailyRoulette : public engine::Component {
 public:
  static DailyRoulette* Instance;
  // The computer's clock in seconds since 1970; tests set their own.
  static std::function<std::int64_t()> utcNow;

  engine::GameObject* spinButton = nullptr;
  engine::GameObject* spinningText = nullptr;
  engine::GameObject* buyButton = nullptr;
  engine::GameObject* waitTillTomorrowText = nullptr;
  engine::ui::Text* spinsText = nullptr;
  bool canBeSpun = false;
  bool isSpinning = false;
  LuckyRotary* wheel = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void dumpFields(engine::Json& out) const override;

  // Asks for the date; the daily grant follows when it arrives.
  void checkAvailability();
  void setSpin();
  // The spin button: a spin when there is one in hand.
  void spinPressed();
  // One spin when `date` differs from "LastSpun"; an earlier date counts as different.
  static void dailyGrant(const std::string& date);

 private:
  void showButtons();
  void timeArrived(const engine::HttpReply& reply);
  engine::HttpRequest request_;
  // "none", "pending", "answered", "failed", "unreadable" or "dropped".
  const char* requestState_ = "none";
  int shownSpins_ = -1;
  std::string spinsLabel_;
};

// --- LuckyRotary -------------------------------------------------------------------------------

class LuckyRotary : public engine::Component {
 public:
  static LuckyRotary* Instance;

  // Builds a divider line or a piece (its body the first child: icon, label, code text) under
  // `parent`; the scene's templates.
  std::function<engine::GameObject*(engine::Transform* parent)> lineTemplate;
  engine::ui::RectTransform* linesParent = nullptr;
  engine::Transform* LuckyRotaryTransform = nullptr;
  engine::ui::RectTransform* wheelCircle = nullptr;
  std::function<engine::GameObject*(engine::Transform* parent)> pieceTemplate;
  engine::ui::RectTransform* wheelPiecesParent = nullptr;
  engine::AudioSource* audioSource = nullptr;
  engine::ClipRef tickAudioClip;
  float volume = 0.5f;
  float pitch = 1.0f;
  int spinDuration = 8;
  float wheelSize = 1.0f;
  std::vector<WheelPiece> wheelPieces;
  std::function<void()> onSpinStartEvent;
  std::function<void(const WheelPiece&)> onSpinEndEvent;
  engine::Vec2 pieceMinSize{81.0f, 146.0f};
  engine::Vec2 pieceMaxSize{144.0f, 213.0f};
  int piecesMin = 2;
  int piecesMax = 12;
  float pieceAngle = 0.0f;
  float halfPieceAngle = 0.0f;
  float halfPieceAngleWithPaddings = 0.0f;
  double accumulatedWeight = 0.0;
  std::mt19937_64 rand;
  std::vector<int> nonZeroChancesIndices;

  bool IsSpinning() const { return _isSpinning; }
  int pickedIndex() const { return picked_; }
  // Where the picked piece comes to rest, before the whole turns are added.
  float restAngle() const { return rest_; }
  int ticks() const { return ticks_; }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void dumpFields(engine::Json& out) const override;

  void Spin();
  void OnSpinStart(std::function<void()> action) { onSpinStartEvent = std::move(action); }
  void OnSpinEnd(std::function<void(const WheelPiece&)> action) { onSpinEndEvent = std::move(action); }
  // The weighted pick for a draw r in [0, 1), before the zero-chance replacement.
  int pieceFor(double r) const;
  // A spin cut short (screen closed, scene left, quit) stops at its piece and pays it now.
  void finishNow();

 private:
  void buildWheel();
  void endSpin();
  bool _isSpinning = false;
  int picked_ = -1;
  float rest_ = 0.0f;
  int ticks_ = 0;
  engine::Tween spin_;
  float prev_ = 0.0f;
  float current_ = 0.0f;
  bool onLine_ = false;
};

}  // namespace game
