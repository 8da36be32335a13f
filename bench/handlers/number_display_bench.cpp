// Showing a number by the rule of the window kit: the text fits the label,
// so a long number costs a few measurements of shorter texts, and one that
// needs a smaller font costs a few more.
#include "WindowKit.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QTreeView>

#include <benchmark/benchmark.h>

namespace {

QLabel* resultLabel(int width)
{
    static QLabel label;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    label.setFont(font);
    label.setGeometry(0, 0, width, 25);
    return &label;
}

} // namespace

// range(0): 0 a short number that fits, 1 a long one rounded to fit a
// 120-pixel label, 2 one that needs a smaller font in an 80-pixel label.
static void BM_ShowNumber(benchmark::State& state)
{
    static const double values[] = {0.1, 2.4943388074185397e-06, -1.2345678901234567e-300};
    const double value = values[state.range(0)];
    QLabel* label = resultLabel(state.range(0) == 2 ? 80 : 120);
    for (auto _ : state)
        Kit::showNumber(label, value, {}, {});
}
BENCHMARK(BM_ShowNumber)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Painting the visible rows of an analysis list whose numbers all need
// rounding to fit their cells.
static void BM_PaintNumberList(benchmark::State& state)
{
    const Kit::Control table[] = {
        {.kind = Kit::Kind::ListBox, .name = "ListBox1", .left = 20, .top = 105, .width = 220, .height = 250, .pt = 12},
    };
    QWidget content;
    content.resize(260, 380);
    const Kit::Controls controls = Kit::build(&content, table);
    QVector<QStringList> rows;
    for (int i = 0; i < 501; ++i)
        rows.append({Kit::numberText(16.16 * (1 + i * 1e-7)), Kit::numberText(-0.0015148538373358786 * (1 + i))});
    controls.listModel("ListBox1")->addRows(rows);
    QTreeView* view = controls.list("ListBox1");
    content.show();
    QPixmap canvas(view->size());
    for (auto _ : state)
        view->render(&canvas);
}
BENCHMARK(BM_PaintNumberList)->Unit(benchmark::kMillisecond);
