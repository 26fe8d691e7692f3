// A label's text written once a second for as long as the program runs: what FittedLabel::showText costs when the
// new text has the shape of the last (no measuring), when its shape changed (measured, the designed font fits), and
// when it must be scaled down.

#include "app/style/design_fonts.h"
#include "app/widgets/fitted_label.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

using namespace velmar;

namespace {

void showAlternately(benchmark::State &state, const QString &first, const QString &second)
{
    QWidget window;
    window.resize(265, 800);
    FittedLabel *label = makeLabel(&window, "lblFreeDiskSpace", QStringLiteral("345 MB"), QRect(96, 120, 51, 16),
                                   designFont(QStringLiteral("MS Sans Serif"), 9.75, true), Qt::black, true);
    label->setLimit(QSize(161, 48));
    bool odd = false;
    for (auto _ : state) {
        label->showText(odd ? first : second);
        odd = !odd;
    }
}

void BM_ShowTextSameShape(benchmark::State &state)
{
    showAlternately(state, QStringLiteral("117,737.57 MB"), QStringLiteral("117,737.58 MB"));
}
BENCHMARK(BM_ShowTextSameShape);

void BM_ShowTextNewShapeThatFits(benchmark::State &state)
{
    showAlternately(state, QStringLiteral("117,737.57 MB"), QStringLiteral("117,737.5 MB"));
}
BENCHMARK(BM_ShowTextNewShapeThatFits);

void BM_ShowTextNewShapeScaledDown(benchmark::State &state)
{
    showAlternately(state, QStringLiteral("17,592,186,044,416. MB"), QStringLiteral("17,592,186,044,41. MB"));
}
BENCHMARK(BM_ShowTextNewShapeScaledDown);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
