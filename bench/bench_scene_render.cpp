// The solid pictures redrawn as the window redraws them while the view turns: a pallet loaded
// with some 2 000 boxes and a box of some 2 000 cans, at the size of a report picture, each at a
// new turn. The view keeps up with a drag when one redraw takes well under 50 ms.

#include "model/Models.h"
#include "output/SceneRenderer.h"
#include "search/BoxScene.h"
#include "search/PalletScene.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using namespace Quorvik;

namespace {

// Fonts (the caption of the height limit) need the application object.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_scene_render";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication application(argc, argv);
    }
}

void RedrawTurning(benchmark::State &State, const TScene &Scene)
{
    EnsureApplication();
    QImage image(760, 420, QImage::Format_RGB32);
    TSceneView view;
    int drawn = 0;
    for (auto _ : State) {
        view.TurnDeg += 7;
        QPainter painter(&image);
        drawn = DrawScene(painter, image.rect(), Scene, view);
        benchmark::DoNotOptimize(drawn);
    }
    State.counters["drawnItems"] = drawn;
}

void PalletOf2000Boxes(benchmark::State &State)
{
    // 12 × 10 boxes a layer, 17 layers: 2 040 boxes.
    RedrawTurning(State, BuildPalletScene({{1200, 800, 144, 1844}, {100, 80, 100}}));
}

void BoxOf2000Cans(benchmark::State &State)
{
    TProductSnapshot can;
    can.ProductType = 1;
    can.DiameterMm = 30;
    can.HeightMm = 40;
    TBoxResult box;
    box.LengthMm = 600;
    box.WidthMm = 300;
    box.HeightMm = 400;
    RedrawTurning(State, BuildBoxScene(&can, &box));
}

} // namespace

BENCHMARK(PalletOf2000Boxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BoxOf2000Cans)->Unit(benchmark::kMillisecond);
