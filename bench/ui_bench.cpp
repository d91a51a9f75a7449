// The interface's costs per frame: hit tests and pointer events over a screen full of widgets,
// and the draw list the desktop backend walks.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/layoutGroup.h"
#include "engine/ui/rectTransform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/uiFactory.h"
#include "engine/ui/uiSystem.h"

namespace {

namespace ui = engine::ui;

// Twenty rows of twenty labelled buttons: a busy upgrade tree or shop.
void buildScreen() {
  engine::GameObject* canvas = ui::createCanvas("Canvas");
  auto* column = ui::createRect("column", canvas->transform());
  ui::rectOf(column)->stretch();
  auto* v = column->addComponent<ui::VerticalLayoutGroup>();
  v->spacing = 4.0f;
  for (int r = 0; r < 20; ++r) {
    auto* row = ui::createRect(engine::cat("row ", r), column->transform());
    ui::rectOf(row)->setSizeDelta({1280.0f, 32.0f});
    auto* h = row->addComponent<ui::HorizontalLayoutGroup>();
    h->spacing = 4.0f;
    for (int c = 0; c < 20; ++c) {
      auto* b = ui::createButton(engine::cat("b", r * 20 + c), row->transform(), "Upgrade", {0.2f, 0.3f, 0.5f, 1.0f});
      ui::rectOf(b->gameObject())->setSizeDelta({60.0f, 32.0f});
    }
  }
}

void BM_UiFrameWithMovingPointer(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::World world;
  buildScreen();
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 1280.0f ? 0.0f : x + 7.0f;
    world.input().queueMousePosition({x, 360.0f});
    world.frame(1.0 / 60.0);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UiFrameWithMovingPointer);

void BM_DrawList(benchmark::State& state) {
  engine::Log::setEcho(false);
  engine::World world;
  buildScreen();
  world.frame(1.0 / 60.0);
  std::size_t items = 0;
  for (auto _ : state) {
    items = ui::uiSystem().drawList().size();
    benchmark::DoNotOptimize(items);
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_DrawList);

}  // namespace
