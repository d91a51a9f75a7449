#include "game/progression/DailyRoulette.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/audio/audioSource.h"
#include "engine/core/gameObject.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rectTransform.h"
#include "game/progression/levels.h"

namespace game {
namespace {

constexpr const char* kSpins = "dailyRoll";
constexpr const char* kLastSpun = "LastSpun";
constexpr const char* kTimeServiceUrl = "timeServiceUrl";
constexpr const char* kDefaultTimeService = "https://timeapi.io";
constexpr const char* kTimePath = "/api/Time/current/zone?timeZone=UTC";
constexpr double kTimeOut = 20.0;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
  return text;
}

// Reads `count` digits at `at`; false when they are not all digits.
bool digits(std::string_view s, std::size_t& at, int count, int& out) {
  if (at + static_cast<std::size_t>(count) > s.size()) return false;
  out = 0;
  for (int i = 0; i < count; ++i) {
    const char c = s[at++];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

void show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

float zAngle(const engine::ui::RectTransform* r) {
  if (!r) return 0.0f;
  float z = std::fmod(r->transform()->localEulerAngles().z, 360.0f);
  return z < 0.0f ? z + 360.0f : z;
}

}  // namespace

// --- the time reply ----------------------------------------------------------------------------

std::optional<std::string> utcDateOf(std::string_view s) {
  std::size_t at = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  if (!digits(s, at, 4, y) || at >= s.size() || s[at++] != '-' || !digits(s, at, 2, mo) || at >= s.size() ||
      s[at++] != '-' || !digits(s, at, 2, d)) {
    return std::nullopt;
  }
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] + (mo == 2 && leap(y) ? 1 : 0)) return std::nullopt;
  std::int64_t offset = 0;
  if (at < s.size()) {
    if (s[at] != 'T' && s[at] != 't' && s[at] != ' ') return std::nullopt;
    ++at;
    if (!digits(s, at, 2, h) || at >= s.size() || s[at++] != ':' || !digits(s, at, 2, mi)) return std::nullopt;
    if (at < s.size() && s[at] == ':') {
      ++at;
      if (!digits(s, at, 2, sec)) return std::nullopt;
      if (at < s.size() && (s[at] == '.' || s[at] == ',')) {
        ++at;
        const std::size_t from = at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
        if (at == from) return std::nullopt;
      }
    }
    if (h > 23 || mi > 59 || sec > 60) return std::nullopt;
    if (at < s.size()) {
      const char zone = s[at++];
      if (zone == 'Z' || zone == 'z') {
      } else if (zone == '+' || zone == '-') {
        int zh = 0, zm = 0;
        if (!digits(s, at, 2, zh)) return std::nullopt;
        if (at < s.size() && s[at] == ':') ++at;
        if (at < s.size() && !digits(s, at, 2, zm)) return std::nullopt;
        if (zh > 23 || zm > 59) return std::nullopt;
        offset = (zone == '+' ? 1 : -1) * (zh * 3600 + zm * 60);
      } else {
        return std::nullopt;
      }
      if (at != s.size()) return std::nullopt;
    }
  }
  const std::int64_t seconds = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 +
                               h * 3600 + mi * 60 + sec - offset;
  return utcDateOfSeconds(seconds);
}

std::optional<std::string> dateTimeOfReply(std::string_view body) {
  const engine::Json json = engine::Json::parse(body, nullptr, false);
  if (json.is_object()) {
    const auto it = json.find("dateTime");
    if (it != json.end() && it->is_string()) return it->get<std::string>();
  }
  constexpr std::string_view kKey = "\"dateTime\":\"";
  const std::size_t at = body.find(kKey);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t from = at + kKey.size();
  const std::size_t end = body.find('"', from);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(body.substr(from, end - from));
}

std::string utcDateOfSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / 86400;
  if (seconds % 86400 < 0) --days;
  return civilFromDays(days);
}

// --- WheelPiece and the prizes -----------------------------------------------------------------

void grantPrize(int code) {
  auto add = [](const char* key, int amount) {
    engine::Prefs::setInt(key, engine::saturatingAdd(engine::Prefs::getInt(key), amount));
  };
  static const int kVandix[] = {50, 100, 300, 500};
  static const int kXp[] = {100, 300, 500, 800};
  static const int kKeys[] = {1, 3, 5};
  levels* profile = levels::Instance;
  if (code >= 0 && code <= 3) {
    const int amount = kVandix[code];
    add("vandix", amount);
    if (profile) {
      profile->vandixEarned = engine::saturatingAdd(profile->vandixEarned, amount);
      profile->saveStats();
    }
  } else if (code >= 4 && code <= 7) {
    const int amount = kXp[code - 4];
    add("xp", amount);
    if (profile) {
      profile->xp = engine::saturatingAdd(profile->xp, amount);
      profile->calculateLevels("daily wheel");
    }
    if (portableLevels::Instance) portableLevels::Instance->updateXp();
  } else if (code >= 8 && code <= 10) {
    add("heroKeys", kKeys[code - 8]);
  } else if (code == 11) {
    // Appended also when owned, as every other badge grant does.
    if (profile) profile->unlockedBadges += "o";
    engine::Prefs::setString("unlockedBadges", engine::Prefs::getString("unlockedBadges") + "o");
    if (profile) profile->updateUnlocks();
  }
}

// --- DailyRoulette -----------------------------------------------------------------------------

DailyRoulette* DailyRoulette::Instance = nullptr;

std::function<std::int64_t()> DailyRoulette::utcNow = [] {
  return static_cast<std::int64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
};

void DailyRoulette::Awake() {
  Instance = this;
  engine::world().registerManager(this);
}

void DailyRoulette::OnDestroy() {
  request_.cancel();
  if (Instance == this) Instance = nullptr;
}

void DailyRoulette::OnEnable() { checkAvailability(); }

void DailyRoulette::OnDisable() {
  // A closed screen forgets its question; the grant waits for the next opening.
  if (request_.pending()) {
    request_.cancel();
    requestState_ = "dropped";
  }
  request_ = {};
}

void DailyRoulette::checkAvailability() {
  if (request_.pending()) return;
  std::string base = engine::Prefs::getString(kTimeServiceUrl, kDefaultTimeService);
  while (!base.empty() && base.back() == '/') base.pop_back();
  request_ = engine::Http::client().get(base + kTimePath, kTimeOut);
  requestState_ = "pending";
}

void DailyRoulette::timeArrived(const engine::HttpReply& reply) {
  if (!reply.ok) {
    engine::logWarning(engine::cat("Failed to get server time: ", reply.error));
    requestState_ = "failed";
    dailyGrant(utcDateOfSeconds(utcNow()));
    return;
  }
  const std::optional<std::string> dateTime = dateTimeOfReply(reply.body);
  const std::optional<std::string> date = dateTime ? utcDateOf(*dateTime) : std::nullopt;
  if (!date) {
    requestState_ = "unreadable";
    return;
  }
  requestState_ = "answered";
  dailyGrant(*date);
}

void DailyRoulette::dailyGrant(const std::string& date) {
  engine::log(engine::cat("Server date: ", date));
  if (date == engine::Prefs::getString(kLastSpun)) return;
  engine::Prefs::setInt(kSpins, engine::saturatingAdd(engine::Prefs::getInt(kSpins), 1));
  engine::Prefs::setString(kLastSpun, date);
}

void DailyRoulette::setSpin() {
  isSpinning = true;
  show(spinButton, false);
  show(spinningText, true);
  show(buyButton, false);
}

void DailyRoulette::spinPressed() {
  if (engine::Prefs::getInt(kSpins) <= 0 || (wheel && wheel->IsSpinning())) return;
  setSpin();
  if (wheel) wheel->Spin();
}

void DailyRoulette::Update() {
  if (request_.finished()) {
    const engine::HttpReply reply = request_.reply();
    request_ = {};
    timeArrived(reply);
  }
  showButtons();
}

void DailyRoulette::showButtons() {
  const int spins = engine::Prefs::getInt(kSpins);
  if (spinsText && spins != shownSpins_) {
    shownSpins_ = spins;
    spinsLabel_ = std::to_string(spins);
    spinsText->setText(spinsLabel_);
  }
  canBeSpun = spins > 0;
  if (isSpinning) {
    show(spinButton, false);
    show(spinningText, true);
    show(waitTillTomorrowText, false);
    show(buyButton, false);
    return;
  }
  show(spinButton, canBeSpun);
  show(spinningText, false);
  const bool pc = engine::Platform::isPc();
  show(waitTillTomorrowText, !canBeSpun && pc);
  show(buyButton, !canBeSpun && !pc);
}

void DailyRoulette::dumpFields(engine::Json& out) const {
  out["canBeSpun"] = canBeSpun;
  out["isSpinning"] = isSpinning;
  out["request"] = requestState_;
}

// --- LuckyRotary -------------------------------------------------------------------------------

LuckyRotary* LuckyRotary::Instance = nullptr;

void LuckyRotary::Awake() {
  Instance = this;
  // Its own generator, as the wheel's draws follow one another; seeded from the game's source so
  // that a seeded session replays.
  rand.seed(engine::Random::next());
  engine::world().registerManager(this);
}

void LuckyRotary::OnDestroy() {
  finishNow();
  if (Instance == this) Instance = nullptr;
}

void LuckyRotary::OnDisable() { finishNow(); }
void LuckyRotary::OnApplicationQuit() { finishNow(); }

void LuckyRotary::Start() {
  if (!engine::Prefs::hasKey(kLastSpun)) engine::Prefs::setString(kLastSpun, "2000-10-10");
  const int n = static_cast<int>(wheelPieces.size());
  if (n < piecesMin || n > piecesMax) {
    engine::logError(engine::cat("The wheel takes ", piecesMin, " to ", piecesMax, " pieces, not ", n));
  }
  // Whole degrees: seven pieces get 51 and leave a gap.
  pieceAngle = n > 0 ? static_cast<float>(360 / n) : 0.0f;
  halfPieceAngle = pieceAngle / 2.0f;
  halfPieceAngleWithPaddings = 0.75f * halfPieceAngle;
  buildWheel();
  accumulatedWeight = 0.0;
  nonZeroChancesIndices.clear();
  for (int i = 0; i < n; ++i) {
    WheelPiece& p = wheelPieces[static_cast<std::size_t>(i)];
    p.Index = i;
    accumulatedWeight += p.Chance;
    p._weight = accumulatedWeight;
    if (p.Chance > 0.0f) nonZeroChancesIndices.push_back(i);
  }
  if (nonZeroChancesIndices.empty()) engine::logError("You can't set all pieces chance to zero");
  if (audioSource) {
    audioSource->setClip(tickAudioClip);
    audioSource->setVolume(volume);
    audioSource->setPitch(pitch);
  }
}

void LuckyRotary::buildWheel() {
  if (!pieceTemplate || !wheelPiecesParent) return;
  const int n = static_cast<int>(wheelPieces.size());
  const float t = piecesMax == piecesMin
                      ? 0.0f
                      : std::clamp(static_cast<float>(n - piecesMin) / static_cast<float>(piecesMax - piecesMin), 0.0f, 1.0f);
  const engine::Vec2 size{pieceMinSize.x + (pieceMaxSize.x - pieceMinSize.x) * (1.0f - t),
                          pieceMinSize.y + (pieceMaxSize.y - pieceMinSize.y) * (1.0f - t)};
  for (int i = 0; i < n; ++i) {
    const WheelPiece& piece = wheelPieces[static_cast<std::size_t>(i)];
    engine::GameObject* made = pieceTemplate(wheelPiecesParent->transform());
    if (!made || made->transform()->childCount() == 0) continue;
    engine::Transform* body = made->transform()->getChild(0);
    if (auto* rect = engine::ui::rectOf(body->gameObject())) rect->setSizeDelta(size);
    if (body->childCount() > 0) {
      if (auto* image = body->getChild(0)->gameObject()->getComponent<engine::ui::Image>()) image->setSprite(piece.Icon);
    }
    if (body->childCount() > 1) {
      if (auto* label = body->getChild(1)->gameObject()->getComponent<engine::ui::Text>()) label->setText(piece.Label);
    }
    if (body->childCount() > 2) {
      if (auto* code = body->getChild(2)->gameObject()->getComponent<engine::ui::Text>()) code->setText(std::to_string(piece.Amount));
    }
    // Turning about the wheel's centre: both sit at the centre, so a turn in place is the same.
    body->setLocalEulerAngles({0.0f, 0.0f, -(pieceAngle * static_cast<float>(i))});
    if (lineTemplate && linesParent) {
      if (engine::GameObject* line = lineTemplate(linesParent->transform())) {
        line->transform()->setLocalEulerAngles({0.0f, 0.0f, -(pieceAngle * static_cast<float>(i) + halfPieceAngle)});
      }
    }
  }
}

int LuckyRotary::pieceFor(double r) const {
  for (std::size_t i = 0; i < wheelPieces.size(); ++i) {
    if (wheelPieces[i]._weight >= r) return static_cast<int>(i);
  }
  return 0;
}

void LuckyRotary::Spin() {
  engine::Prefs::setInt(kSpins, engine::saturatingAdd(engine::Prefs::getInt(kSpins), -1));
  onSpinEndEvent = [](const WheelPiece& piece) {
    if (DailyRoulette::Instance) DailyRoulette::Instance->isSpinning = false;
    grantPrize(piece.Amount);
  };
  if (_isSpinning || wheelPieces.empty()) return;
  _isSpinning = true;
  if (onSpinStartEvent) onSpinStartEvent();
  const double r = std::uniform_real_distribution<double>(0.0, 1.0)(rand) * accumulatedWeight;
  int i = pieceFor(r);
  if (wheelPieces[static_cast<std::size_t>(i)].Chance == 0.0f && !nonZeroChancesIndices.empty()) {
    const auto k = std::uniform_int_distribution<std::size_t>(0, nonZeroChancesIndices.size() - 1)(rand);
    i = nonZeroChancesIndices[k];
  }
  picked_ = i;
  const float a = -(pieceAngle * static_cast<float>(i));
  const float low = std::fmod(a + halfPieceAngleWithPaddings, 360.0f);
  const float high = std::fmod(a - halfPieceAngleWithPaddings, 360.0f);
  rest_ = low + (high - low) * std::uniform_real_distribution<float>(0.0f, 1.0f)(rand);
  ticks_ = 0;
  prev_ = current_ = zAngle(wheelCircle);
  onLine_ = false;
  if (!wheelCircle) {
    endSpin();
    return;
  }
  engine::ui::RectTransform* circle = wheelCircle;
  const float end = -(rest_ + 720.0f * static_cast<float>(spinDuration));
  spin_ = engine::tween::localRotate(circle->transform(), {0.0f, 0.0f, end}, static_cast<double>(spinDuration),
                                     engine::RotateMode::fullTurn)
              .setEase(engine::Ease::inOutQuart)
              .onUpdate([this] {
                // The angle wraps at 0 and 360: the distance is measured across the wrap, or
                // every turn would add a tick of its own.
                float moved = std::abs(prev_ - current_);
                if (moved > 180.0f) moved = 360.0f - moved;
                if (moved >= halfPieceAngle) {
                  if (onLine_) {
                    ++ticks_;
                    if (audioSource) audioSource->play();
                  }
                  onLine_ = !onLine_;
                  prev_ = current_;
                }
                current_ = zAngle(wheelCircle);
              })
              .onComplete([this] { endSpin(); });
}

void LuckyRotary::endSpin() {
  spin_ = {};
  _isSpinning = false;
  // Cleared before the call: the grant may start nothing new, but a listener could.
  std::function<void(const WheelPiece&)> end = std::move(onSpinEndEvent);
  onSpinEndEvent = nullptr;
  onSpinStartEvent = nullptr;
  if (end && picked_ >= 0 && picked_ < static_cast<int>(wheelPieces.size())) end(wheelPieces[static_cast<std::size_t>(picked_)]);
}

void LuckyRotary::finishNow() {
  if (!_isSpinning) return;
  spin_.kill();
  if (wheelCircle) wheelCircle->transform()->setLocalEulerAngles({0.0f, 0.0f, -rest_});
  endSpin();
}

void LuckyRotary::dumpFields(engine::Json& out) const {
  out["pieceAngle"] = pieceAngle;
  out["halfPieceAngle"] = halfPieceAngle;
  out["accumulatedWeight"] = accumulatedWeight;
  out["nonZeroChancesIndices"] = nonZeroChancesIndices;
  out["IsSpinning"] = _isSpinning;
  out["pickedIndex"] = picked_;
  out["angle"] = zAngle(wheelCircle);
  out["ticks"] = ticks_;
}

}  // namespace game
