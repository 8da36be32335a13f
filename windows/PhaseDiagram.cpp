#include "PhaseDiagram.h"

#include "AtomicFile.h"
#include "BubbleDewPoint.h"
#include "Isochore.h"
#include "LiquidVapourEq.h"
#include "MenuBar.h"
#include "ViewPicture.h"
#include "WindowKit.h"

#include <QAction>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QLogValueAxis>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRubberBand>
#include <QScatterSeries>
#include <QStatusBar>
#include <QSvgGenerator>
#include <QTreeView>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace Kit;

namespace {

// The liquid-vapour curve runs from the triple point to just below the
// critical point of the equation of state (647.126 K, 22.055 MPa), where the
// two coexisting phases become one.
inline constexpr double TriplePointTemperature = 273.16;    // K

constexpr const char* Red = "#FF0000";
constexpr const char* Black = "#000000";

const Control panelTable[] = {
    {.kind = Kind::GroupBox, .name = "TemperatureUnit", .left = 10, .top = 10, .width = 210, .height = 65, .text = "temperature", .pt = 12, .flags = Italic},
    {.kind = Kind::RadioButton, .name = "Kelvin", .left = 20, .top = 30, .width = 190, .height = 20, .text = " Kelvin", .pt = 12, .flags = Checked, .parent = "TemperatureUnit"},
    {.kind = Kind::RadioButton, .name = "Celsius", .left = 20, .top = 50, .width = 190, .height = 20, .text = " \u00B0Celsius", .pt = 12, .parent = "TemperatureUnit"},
    {.kind = Kind::GroupBox, .name = "PressureScale", .left = 10, .top = 85, .width = 210, .height = 65, .text = "pressure scale", .pt = 12, .flags = Italic},
    {.kind = Kind::RadioButton, .name = "Linear", .left = 20, .top = 105, .width = 190, .height = 20, .text = " linear", .pt = 12, .flags = Checked, .parent = "PressureScale"},
    {.kind = Kind::RadioButton, .name = "Logarithmic", .left = 20, .top = 125, .width = 190, .height = 20, .text = " logarithmic", .pt = 12, .parent = "PressureScale"},
    {.kind = Kind::PushButton, .name = "ResetView", .left = 10, .top = 162, .width = 210, .height = 26, .text = "reset view", .pt = 12},
    {.kind = Kind::Label, .name = "ZoomHint", .left = 10, .top = 192, .width = 210, .height = 45,
     .text = "zoom: mouse wheel, or drag a rectangle; right click zooms out", .pt = 11, .flags = MultiLine},
    {.kind = Kind::PushButton, .name = "SavePicture", .left = 10, .top = 242, .width = 210, .height = 26, .text = "Save picture\u2026", .pt = 12},
    {.kind = Kind::ListBox, .name = "Shown", .left = 10, .top = 280, .width = 210, .height = 190, .text = "", .pt = 12},
    {.kind = Kind::PushButton, .name = "Remove", .left = 10, .top = 476, .width = 210, .height = 26, .text = "remove", .pt = 12},
    {.kind = Kind::Label, .name = "message", .left = 10, .top = 510, .width = 210, .height = 60, .text = "", .pt = 12, .flags = MultiLine, .colour = Red},
};
inline constexpr QSize PanelSize(230, 575);
inline constexpr QSize StartSize(1100, 700);

const QString Title = QStringLiteral("Phase diagram H2O");
const QString DegreeCelsius = QStringLiteral("\u00B0C");

// Derived numbers in the names of the legend: seven significant digits,
// rounded, so that a name fits the legend beside the plot.
QString legendNumber(double value) { return QString::number(value, 'g', 7); }

// The step of round ticks over a span: 1, 2 or 5 times a power of ten, the
// smallest that gives at most eight intervals (and so at least three ticks).
double roundStep(double span)
{
    const double rough = span / 8;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    double step = decade;
    for (double m : {2.0, 5.0, 10.0})
        if (step < rough)
            step = m * decade;
    return step;
}

// Decimals that tell ticks a step apart: none for steps of 1 and more.
int decimalsFor(double step)
{
    return std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
}

// A linear axis keeps its ticks at round numbers whatever its range (after
// a zoom too): steps of 1, 2 or 5 times a power of ten, some three to nine
// of them, anchored at 0, with as many decimals as the step needs.
//
// The chart lays the axis out, range / interval ticks and a label each,
// as soon as its range changes, before QValueAxis::rangeChanged reaches
// anyone: a step set from there comes after the layout with the step of the
// range before.  minChanged and maxChanged come before that layout, so the
// step is set from them: for the range as it then stands, once the minimum
// has changed and again once the maximum has (the chart lays out only after
// both).
void keepRoundTicks(QValueAxis* axis)
{
    auto update = [axis] {
        const double low = axis->min(), high = axis->max();
        if (!(low < high) || !std::isfinite(high - low))
            return;
        const double step = roundStep(high - low);
        axis->setLabelFormat(QStringLiteral("%.") + QString::number(decimalsFor(step)) + QStringLiteral("f"));
        axis->setTickInterval(step);
    };
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0.0);
    update();
    QObject::connect(axis, &QValueAxis::minChanged, axis, update);
    QObject::connect(axis, &QValueAxis::maxChanged, axis, update);
}

// The ticks of a logarithmic pressure axis from low to high (MPa): at whole
// decades (every one, or every 2nd, 5th, 10th ... over many), at 1, 2 and 5
// or at 1 to 9 times them, the finest of these with at most `most` ticks;
// within less than about a factor of two, where these give fewer than three,
// at round steps as on a linear axis.  Labels with the digits that tell them
// apart.
struct Tick {
    double value;
    QString text;
};

QList<Tick> logarithmicTicks(double low, double high, int most)
{
    QList<Tick> ticks;
    if (!(low > 0) || !(high > low) || !std::isfinite(high))
        return ticks;
    const double slack = 1e-9;
    const auto inside = [&](double v) { return v >= low * (1 - slack) && v <= high * (1 + slack); };
    const int first = int(std::floor(std::log10(low)));
    const int last = int(std::ceil(std::log10(high)));
    // Decades k apart (k = 1 also with mantissas between).
    const auto decadeTicks = [&](int every, std::initializer_list<int> mantissas) {
        QList<Tick> out;
        for (int e = first; e <= last; ++e) {
            if (e % every != 0)
                continue;
            for (int m : mantissas) {
                const double v = m * std::pow(10.0, e);
                if (inside(v))
                    out.append({v, QString::number(v, 'g', 6)});
            }
        }
        return out;
    };
    const QList<Tick> fine = decadeTicks(1, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    if (fine.size() > most) {
        ticks = decadeTicks(1, {1, 2, 5});
        // Over many decades, 1, 2, 5, 10, 20, ... decades apart.
        for (int every : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
            if (ticks.size() <= most)
                break;
            ticks = decadeTicks(every, {1});
        }
        return ticks;
    }
    if (fine.size() >= 3)
        return fine;
    // Less than about a factor of two: round steps.
    const double step = roundStep(high - low);
    const int digits = std::max(1, int(std::floor(std::log10(high))) - int(std::floor(std::log10(step) + 1e-9)) + 1);
    for (double k = std::ceil(low / step - slack); k * step <= high * (1 + slack); ++k)
        ticks.append({k * step, QString::number(k * step, 'g', digits)});
    return ticks;
}

// Whether a line runs through a rectangle.
bool crosses(const QLineF& line, const QRectF& box)
{
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges),
                       [&](const QLineF& edge) { return line.intersects(edge) == QLineF::BoundedIntersection; });
}

// A range of one axis (in its units, or decadic logarithms of them) kept
// within its frame and no narrower than `smallest`; narrowed, it keeps the
// anchor at the same place within it.
struct Span {
    double low, high;
};

Span limited(Span want, Span frame, double smallest, double anchor)
{
    double low = std::isfinite(want.low) ? want.low : frame.low;
    double high = std::isfinite(want.high) ? want.high : frame.high;
    if (low > high)
        std::swap(low, high);
    if (high - low >= frame.high - frame.low)
        return frame;
    if (high - low < smallest) {
        double share = 0.5;
        if (high > low && std::isfinite(anchor))
            share = std::clamp((anchor - low) / (high - low), 0.0, 1.0);
        const double at = low + share * (high - low);
        low = at - share * smallest;
        high = low + smallest;
    }
    if (low < frame.low) {
        high += frame.low - low;
        low = frame.low;
    }
    if (high > frame.high) {
        low -= high - frame.high;
        high = frame.high;
    }
    return {std::max(low, frame.low), std::min(high, frame.high)};
}

QFont arial(int pt)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pt);
    return font;
}

// A long table is thinned to evenly spaced rows, its first and last kept;
// the line drawn through them is the same at any size a screen shows.
QList<QPointF> thinned(const QList<QPointF>& points, qsizetype most)
{
    const qsizetype n = points.size();
    if (n <= most)
        return points;
    QList<QPointF> out;
    out.reserve(most);
    for (qsizetype i = 0; i < most; ++i)
        out.append(points[i * (n - 1) / (most - 1)]);
    return out;
}

// The chart view: wheel zoom about the pointer, the rubber band of the
// chart view, right click zooming out, and the value under the pointer.
// The zooms go to onZoom, which keeps them within the diagram's limits,
// instead of to the chart.
class DiagramView : public QChartView {
public:
    DiagramView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
    {
        setRubberBand(QChartView::RectangleRubberBand);
        setRenderHint(QPainter::Antialiasing);
        setMouseTracking(true);
    }

    // Value coordinates under the pointer; NaN outside the plot area.
    std::function<void(QPointF)> onPointer;
    // Shows the part of the chart (its coordinates) the rectangle covers,
    // zooming about the anchor.
    std::function<void(const QRectF&, QPointF)> onZoom;
    // The series whose axes map the pointer.
    QAbstractSeries* reference = nullptr;

protected:
    QPointF chartPoint(QPointF viewportPosition) const
    {
        return chart()->mapFromScene(mapToScene(viewportPosition.toPoint()));
    }

    void wheelEvent(QWheelEvent* event) override
    {
        const double notches = event->angleDelta().y() / 120.0;
        if (notches == 0 || !chart() || !onZoom) {
            event->ignore();
            return;
        }
        const double factor = std::pow(0.8, std::clamp(notches, -5.0, 5.0));
        const QRectF area = chart()->plotArea();
        const QPointF at = chartPoint(event->position());
        if (!area.contains(at)) {
            event->ignore();
            return;
        }
        const QRectF zoomed(at.x() - (at.x() - area.left()) * factor, at.y() - (at.y() - area.top()) * factor,
                            area.width() * factor, area.height() * factor);
        onZoom(zoomed, at);
        event->accept();
    }

    // The rubber band as QChartView draws it (its geometry in the
    // viewport's coordinates, as the chart view takes it), but the zoom
    // through onZoom; right click zooms out by two about the middle.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        auto* band = findChild<QRubberBand*>(QString(), Qt::FindDirectChildrenOnly);
        if (band && band->isVisible() && event->button() == Qt::LeftButton) {
            band->hide();
            const QRect r = band->geometry();
            if (onZoom && chart() && r.width() > 0 && r.height() > 0) {
                const QRectF area(chartPoint(r.topLeft()), chartPoint(r.bottomRight() + QPoint(1, 1)));
                onZoom(area, area.center());
            }
            event->accept();
        } else if (band && event->button() == Qt::RightButton && onZoom && chart()) {
            const QRectF area = chart()->plotArea();
            onZoom(QRectF(area.left() - area.width() / 2, area.top() - area.height() / 2, 2 * area.width(), 2 * area.height()),
                   area.center());
            event->accept();
        } else {
            QChartView::mouseReleaseEvent(event);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        QChartView::mouseMoveEvent(event);
        if (!onPointer || !chart())
            return;
        const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
        if (reference && chart()->plotArea().contains(at))
            onPointer(chart()->mapToValue(at, reference));
        else
            onPointer(QPointF(std::nan(""), std::nan("")));
    }

    void leaveEvent(QEvent* event) override
    {
        QChartView::leaveEvent(event);
        if (onPointer)
            onPointer(QPointF(std::nan(""), std::nan("")));
    }
};

} // namespace

// ---------------------------------------------------------------- curve

const std::vector<PhaseDiagram::CurvePoint>& PhaseDiagram::liquidVapourCurve()
{
    static const std::vector<CurvePoint> curve = Procedures::LiquidVapourCurve();
    return curve;
}

// ---------------------------------------------------------------- window

PhaseDiagram::PhaseDiagram()
{
    setObjectName(QStringLiteral("PhaseDiagram"));
    setWindowTitle(Title);
    setAttribute(Qt::WA_DeleteOnClose);
    MenuBar1::install(this);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("content"));
    central->setAutoFillBackground(true);
    QPalette palette = central->palette();
    palette.setColor(QPalette::Window, QColor("#FFFFFF"));
    palette.setColor(QPalette::WindowText, QColor("#000000"));
    central->setPalette(palette);

    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    // Below the plot, one row whatever the names: the plot keeps its width
    // (the list beside the chart holds the names in full).
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->legend()->setFont(arial(11));
    chart_->setBackgroundRoundness(0);
    auto* view = new DiagramView(chart_, central);
    view->setObjectName(QStringLiteral("chart"));
    view->setAccessibleName(QStringLiteral("phase diagram"));
    view->setAccessibleDescription(QStringLiteral("pressure against temperature: the liquid-vapour curve from the triple "
                                                  "point to the critical point, with the isochores and points listed beside it"));
    view->setMinimumSize(400, 300);
    view_ = view;

    auto* panel = new QWidget(central);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFixedSize(PanelSize);
    const Controls controls = build(panel, panelTable);

    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view_, 1);
    layout->addWidget(panel, 0, Qt::AlignTop);
    setCentralWidget(central);

    ui_.Kelvin = controls.radio("Kelvin");
    ui_.Celsius = controls.radio("Celsius");
    ui_.Linear = controls.radio("Linear");
    ui_.Logarithmic = controls.radio("Logarithmic");
    ui_.Shown = controls.list("Shown");
    ui_.message = controls.label("message");
    // One column: the names of what is shown, as long as they are.
    QAbstractItemModel* designed = ui_.Shown->model();
    ui_.ShownList = new TextListModel(1, ui_.Shown);
    ui_.Shown->setModel(ui_.ShownList);
    delete designed;
    ui_.ShownList->setHeading(0, QStringLiteral("shown in the diagram"));
    ui_.Shown->setAccessibleName(QStringLiteral("shown in the diagram"));
    ui_.Shown->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui_.Shown->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui_.Shown->header()->setStretchLastSection(false);

    ui_.pointer = new QLabel(this);
    ui_.pointer->setObjectName(QStringLiteral("pointer"));
    statusBar()->addWidget(ui_.pointer, 1);

    connect(ui_.Kelvin, &QRadioButton::clicked, this, &PhaseDiagram::Kelvin_Action);
    connect(ui_.Celsius, &QRadioButton::clicked, this, &PhaseDiagram::Celsius_Action);
    connect(ui_.Linear, &QRadioButton::clicked, this, &PhaseDiagram::Linear_Action);
    connect(ui_.Logarithmic, &QRadioButton::clicked, this, &PhaseDiagram::Logarithmic_Action);
    connect(controls.button("ResetView"), &QPushButton::clicked, this, &PhaseDiagram::ResetView_Action);
    connect(controls.button("SavePicture"), &QPushButton::clicked, this, &PhaseDiagram::SavePicture_Action);
    connect(controls.button("Remove"), &QPushButton::clicked, this, &PhaseDiagram::Remove_Action);
    view->onPointer = [this](QPointF value) { pointerMoved(value); };
    view->onZoom = [this](const QRectF& area, QPointF anchor) { zoomTo(area, anchor); };

    axisT_ = new QValueAxis(chart_);
    axisT_->setObjectName(QStringLiteral("temperatureAxis"));
    axisT_->setLabelFormat(QStringLiteral("%g"));
    axisT_->setTitleFont(arial(12));
    axisT_->setLabelsFont(arial(11));
    keepRoundTicks(axisT_);
    chart_->addAxis(axisT_, Qt::AlignBottom);
    connect(chart_, &QChart::plotAreaChanged, this, &PhaseDiagram::placeCallouts);
    connect(axisT_, &QValueAxis::rangeChanged, this, &PhaseDiagram::placeCallouts);
    rebuild();
    ResetView_Action();
    view->reference = curve_;
    resize(StartSize);
    // A new pressure unit, density unit or temperature scale: everything drawn
    // and named anew, and the whole of it shown.
    connect(settingsNotifier(), &SettingsNotifier::changed, this, [this] {
        if (drawnIn_ == drawnSettings())
            return;
        rebuild();
        ResetView_Action();
        if (auto* v = dynamic_cast<DiagramView*>(view_))
            v->reference = curve_;
    });
}

PhaseDiagram::~PhaseDiagram() = default;

bool PhaseDiagram::celsius() const { return ui_.Celsius->isChecked(); }

bool PhaseDiagram::logarithmic() const { return ui_.Logarithmic->isChecked(); }

QString PhaseDiagram::nameOf(const Shown& shown) const
{
    if (shown.isochore) {
        const double V = shown.molarVolume;
        return QStringLiteral("isochore ") + numberText(V) + QStringLiteral(" ") + CubicCmPerMol + QStringLiteral(", ")
            + legendNumber(shownDensity(V)) + QStringLiteral(" ") + densityUnitText();
    }
    const DiagramMark& m = shown.mark;
    const double kelvin = shownTemperature(m.T);
    const QString T = celsius() ? legendNumber(Procedures::KelvinToCelsius(kelvin)) + QStringLiteral(" ") + DegreeCelsius
                                : legendNumber(kelvin) + QStringLiteral(" K");
    return m.what + QStringLiteral(" ") + T + QStringLiteral(", ") + legendNumber(shownPressure(m.P)) + QStringLiteral(" ")
        + pressureUnitText();
}

// The points as the axes show them: temperature in the chosen unit on the
// scale of the settings, pressure in the unit of the settings, nothing that
// is not finite, and on the logarithmic scale only positive pressures, split
// into the runs between the points left out.
static QList<QList<QPointF>> runsOf(const QList<QPointF>& pointsKelvin, bool celsius, bool logarithmic)
{
    QList<QList<QPointF>> runs(1);
    const double offset = celsius ? Procedures::CelsiusOffset : 0.0;
    for (const QPointF& p : pointsKelvin) {
        const bool plottable = std::isfinite(p.x()) && std::isfinite(p.y()) && (!logarithmic || p.y() > 0);
        if (plottable)
            runs.last().append(QPointF(shownTemperature(p.x()) - offset, shownPressure(p.y())));
        else if (!runs.last().isEmpty())
            runs.append(QList<QPointF>());
    }
    if (runs.size() > 1 && runs.last().isEmpty())
        runs.removeLast();
    return runs;
}

QList<QPointF> PhaseDiagram::plotted(const QList<QPointF>& pointsKelvin) const
{
    QList<QPointF> all;
    for (const QList<QPointF>& run : runsOf(pointsKelvin, celsius(), logarithmic()))
        all += run;
    return all;
}

void PhaseDiagram::attach(QXYSeries* series)
{
    chart_->addSeries(series);
    series->attachAxis(axisT_);
    series->attachAxis(axisP_);
}

void PhaseDiagram::makePressureAxis()
{
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(axisPLabels_), axisP_}) {
        if (!axis)
            continue;
        // Hidden first: the chart deletes the items that drew it only once
        // the event loop runs again.
        axis->setVisible(false);
        chart_->removeAxis(axis);
        delete axis;
    }
    axisPLabels_ = nullptr;
    if (logarithmic()) {
        auto* axis = new QLogValueAxis(chart_);
        axis->setBase(10);
        axis->setLabelFormat(QStringLiteral("%g"));
        axisP_ = axis;
    } else {
        auto* axis = new QValueAxis(chart_);
        keepRoundTicks(axis);
        axisP_ = axis;
    }
    axisP_->setObjectName(QStringLiteral("pressureAxis"));
    axisP_->setTitleText(QStringLiteral("Pressure (") + pressureUnitText() + QStringLiteral(")"));
    axisP_->setTitleFont(arial(12));
    axisP_->setLabelsFont(arial(11));
    chart_->addAxis(axisP_, Qt::AlignLeft);
    if (auto* linear = qobject_cast<QValueAxis*>(axisP_)) {
        connect(linear, &QValueAxis::rangeChanged, this, &PhaseDiagram::placeCallouts);
    } else if (auto* log = qobject_cast<QLogValueAxis*>(axisP_)) {
        log->setVisible(false);
        axisPLabels_ = new QCategoryAxis(chart_);
        axisPLabels_->setObjectName(QStringLiteral("pressureLabels"));
        axisPLabels_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axisPLabels_->setTitleText(axisP_->titleText());
        axisPLabels_->setTitleFont(arial(12));
        axisPLabels_->setLabelsFont(arial(11));
        chart_->addAxis(axisPLabels_, Qt::AlignLeft);
        connect(log, &QLogValueAxis::rangeChanged, this, &PhaseDiagram::labelLogarithmicAxis);
        connect(log, &QLogValueAxis::rangeChanged, this, &PhaseDiagram::placeCallouts);
    }
}

// The labelled axis of the logarithmic scale over the decadic logarithms of
// the pressure axis's range, its ticks where logarithmicTicks puts them.  Its
// categories end at the ticks, each labelled at its end; the first starts
// below the range, where its tick is not drawn.
void PhaseDiagram::labelLogarithmicAxis()
{
    auto* log = qobject_cast<QLogValueAxis*>(axisP_);
    if (!log || !axisPLabels_ || !(log->min() > 0) || !(log->max() > log->min()))
        return;
    const double low = std::log10(log->min()), high = std::log10(log->max());
    const QStringList old = axisPLabels_->categoriesLabels();
    for (auto label = old.crbegin(); label != old.crend(); ++label)
        axisPLabels_->remove(*label);
    axisPLabels_->setStartValue(low - (high - low));
    for (const Tick& t : logarithmicTicks(log->min(), log->max(), MostTicks))
        axisPLabels_->append(t.text, std::log10(t.value));
    axisPLabels_->setRange(low, high);
}

void PhaseDiagram::showCurve()
{
    const std::vector<CurvePoint>& curve = liquidVapourCurve();
    QList<QPointF> points;
    points.reserve(qsizetype(curve.size()));
    for (const CurvePoint& c : curve)
        points.append(QPointF(c.T, c.P));

    // The ice: where liquid water is metastable, past the melting curves and
    // below the sublimation curve.  Drawn, but left out of the view that
    // "reset view" frames (ice VII melts at up to 20 GPa).
    bool firstIce = true;
    for (const Procedures::IceCurve& c : Procedures::IceCurves()) {
        const bool sublimation = c.ice == Procedures::Ice::None;
        QList<QPointF> icePoints;
        for (std::size_t i = 0; i < c.T.size(); ++i)
            icePoints.append(QPointF(c.T[i], c.P[i]));
        auto* s = new QLineSeries(chart_);
        const QString name = sublimation ? QStringLiteral("sublimation curve of ice Ih")
                                         : QStringLiteral("melting curve of ") + QString::fromLatin1(Procedures::IceName(c.ice));
        s->setObjectName(sublimation ? QStringLiteral("iceSublimation")
                                     : QStringLiteral("iceMelting") + QString::fromLatin1(Procedures::IceName(c.ice)).mid(4));
        s->setName(firstIce ? QStringLiteral("ice: melting and sublimation curves") : name);
        s->setPen(QPen(QColor("#4F9FD0"), 1.5, Qt::DashLine));
        // Each curve named at its middle, where the axes show it.
        s->setPointLabelsFormat(name);
        attach(s);
        s->replace(plotted(icePoints));
        auto* label = new QScatterSeries(chart_);
        label->setObjectName(s->objectName() + QStringLiteral("Label"));
        label->setName(name);
        label->setMarkerSize(1);
        label->setColor(QColor("#4F9FD0"));
        label->setPointLabelsVisible(true);
        label->setPointLabelsClipping(true);
        label->setPointLabelsColor(QColor("#2F6F9F"));
        label->setPointLabelsFormat(name);
        attach(label);
        label->replace(plotted({icePoints.at(icePoints.size() / 2)}));
        for (QLegendMarker* m : chart_->legend()->markers(label))
            m->setVisible(false);
        if (!firstIce)
            for (QLegendMarker* m : chart_->legend()->markers(s))
                m->setVisible(false);
        firstIce = false;
    }

    curve_ = new QLineSeries(chart_);
    curve_->setObjectName(QStringLiteral("liquidVapourCurve"));
    curve_->setName(QStringLiteral("liquid-vapour curve"));
    curve_->setPen(QPen(QColor(Black), 2));
    attach(curve_);
    curve_->replace(plotted(points));
    if (auto* view = dynamic_cast<DiagramView*>(view_))
        view->reference = curve_;

    const double offset = celsius() ? Procedures::CelsiusOffset : 0.0;
    const QString unit = celsius() ? DegreeCelsius : QStringLiteral("K");
    // Qt draws a point label centred above its point, where the triple point's
    // runs off the chart and, once an isochore stretches the pressure axis,
    // the two labels lie on each other.  So the series keep their label text
    // but the chart shows it as callouts of its own: the critical point's above
    // and to the left of it, the triple point's below and to the right, or
    // where else beside its point it is clear of the others.
    auto marker = [&](const char* objectName, const QString& name, double T, double P, const QColor& colour,
                      Callout::Side side) {
        auto* s = new QScatterSeries(chart_);
        s->setObjectName(QString::fromLatin1(objectName));
        s->setName(name);
        s->setMarkerSize(10);
        s->setColor(colour);
        s->setBorderColor(colour);
        const double x = shownTemperature(T) - offset, y = shownPressure(P);
        s->append(x, y);
        s->setPointLabelsFormat(name + QStringLiteral(": ") + legendNumber(x) + QStringLiteral(" ") + unit
                                + QStringLiteral(", ") + legendNumber(y) + QStringLiteral(" ") + pressureUnitText());
        s->setPointLabelsVisible(false);
        attach(s);
        addCallout(s, s->pointLabelsFormat(), side, true);
        return s;
    };
    critical_ = marker("criticalPoint", QStringLiteral("critical point"), Procedures::CriticalTemperature,
                       Procedures::CriticalPressure, QColor(Red), Callout::AboveLeft);
    const double tripleP = curve.empty() ? 0.0 : curve.front().P;
    triple_ = marker("triplePoint", QStringLiteral("triple point"), TriplePointTemperature, tripleP, QColor("#0047AB"),
                     Callout::BelowRight);
    placeCallouts();
}

void PhaseDiagram::addCallout(QXYSeries* series, const QString& text, int firstSide, bool curveEnd)
{
    auto* item = new QGraphicsSimpleTextItem(text, chart_);
    item->setFont(arial(11));
    item->setBrush(series->pointLabelsColor());
    item->setZValue(chart_->zValue() + 10);
    auto* leader = new QGraphicsLineItem(chart_);
    leader->setPen(QPen(QColor("#808080"), 1));
    leader->setZValue(chart_->zValue() + 10);
    leader->setVisible(false);
    callouts_.push_back({series, item, leader, firstSide, curveEnd});
}

// Puts each callout beside its point as the axes now map it, the curve's
// ends first, then the marks in the order they came: on the first side
// (from the one it prefers, round the point) where it lies within the plot
// area and clear of the callouts placed before it and of every marker, then
// further out from its point, up to three heights, with a line to
// it from its point, which runs through no other label where that can be
// (the curve's ends starting from other sides where that leaves out fewer
// labels or draws fewer lines through them); if nowhere, and for a point outside the plot area, it
// is not shown (its name is in the legend and the list).
void PhaseDiagram::placeCallouts()
{
    constexpr double Gap = 6;
    constexpr int Sides = 4;
    constexpr int Distances = 4;
    const QRectF inside = chart_->plotArea().adjusted(-1, -1, 1, 1);

    // The markers: of the curve's ends and the marks.
    QList<QRectF> markers;
    std::vector<QPointF> at(callouts_.size());
    for (std::size_t i = 0; i < callouts_.size(); ++i) {
        const Callout& c = callouts_[i];
        at[i] = c.series->count() > 0 ? chart_->mapToPosition(c.series->at(0), c.series) : QPointF(-1e9, -1e9);
        const double half = (c.curveEnd ? 10 : 9) / 2.0 + 0.5;
        if (inside.contains(at[i]))
            markers.append(QRectF(at[i] - QPointF(half, half), QSizeF(2 * half, 2 * half)));
    }

    // One arrangement, the curve's ends starting from the given sides: each
    // label where the line to it runs through no other label if anywhere,
    // else where it does.  Scored by the labels left out, then the lines
    // through labels, then how far out the labels lie.
    struct Place {
        bool shown = false;
        QRectF box;
        QLineF leader;
        bool led = false;
    };
    const auto arrange = [&](const int endSides[2], std::vector<Place>& places) {
        places.assign(callouts_.size(), Place());
        QList<QRectF> taken = markers;
        QList<QRectF> labels;
        int score = 0;
        for (int pass = 0; pass < 2; ++pass) {
            int end = 0;
            for (std::size_t i = 0; i < callouts_.size(); ++i) {
                const Callout& c = callouts_[i];
                if (c.curveEnd != (pass == 0))
                    continue;
                const int firstSide = c.curveEnd ? endSides[std::min(end++, 1)] : c.firstSide;
                const QSizeF box = c.text->boundingRect().size();
                Place& p = places[i];
                for (int strict = 1; strict >= 0 && !p.shown && inside.contains(at[i]); --strict) {
                    // Out by half its width and its height at a time, or
                    // straight up or down by its height.
                    for (int step = 0; step < 2 * Distances - 1 && !p.shown; ++step) {
                        const int distance = (step + 1) / 2;
                        const double dx = Gap + (step % 2 == 1 ? distance * box.width() / 2 : 0.0);
                        const double dy = Gap + distance * box.height();
                        for (int k = 0; k < Sides && !p.shown; ++k) {
                            const int side = (firstSide + k) % Sides;
                            const bool left = side == Callout::AboveLeft || side == Callout::BelowLeft;
                            const bool above = side == Callout::AboveLeft || side == Callout::AboveRight;
                            const QRectF r(QPointF(left ? at[i].x() - dx - box.width() : at[i].x() + dx,
                                                   above ? at[i].y() - dy - box.height() : at[i].y() + dy - Gap / 2),
                                           box);
                            if (!inside.contains(r)
                                || std::any_of(taken.cbegin(), taken.cend(), [&](const QRectF& t) { return t.intersects(r); }))
                                continue;
                            const QPointF corner(left ? r.right() : r.left(), above ? r.bottom() : r.top());
                            const QLineF toLabel(at[i], corner);
                            const QLineF leader(toLabel.pointAt(std::min(0.5, 7 / toLabel.length())), corner);
                            const bool through = distance > 0
                                && std::any_of(labels.cbegin(), labels.cend(), [&](const QRectF& t) { return crosses(leader, t); });
                            if (strict && through)
                                continue;
                            p = {true, r, leader, distance > 0};
                            taken.append(r);
                            labels.append(r);
                            score += (through ? 100 : 0) + distance;
                        }
                    }
                }
                if (!p.shown && inside.contains(at[i]))
                    score += 10000;
            }
        }
        return score;
    };

    // The ends' own sides first; others where they leave out fewer labels or
    // draw fewer lines through labels.
    int preferred[2] = {Callout::AboveLeft, Callout::AboveLeft};
    int ends = 0;
    for (const Callout& c : callouts_)
        if (c.curveEnd && ends < 2)
            preferred[ends++] = c.firstSide;
    std::vector<Place> best, trial;
    int bestScore = arrange(preferred, best);
    for (int first = 0; first < Sides && bestScore >= 100; ++first)
        for (int second = 0; second < Sides; ++second) {
            const int sides[2] = {first, second};
            if (const int score = arrange(sides, trial); score < bestScore) {
                bestScore = score;
                best.swap(trial);
            }
        }
    for (std::size_t i = 0; i < callouts_.size(); ++i) {
        const Callout& c = callouts_[i];
        c.text->setVisible(best[i].shown);
        c.leader->setVisible(best[i].shown && best[i].led);
        if (best[i].shown) {
            c.text->setPos(best[i].box.topLeft());
            c.leader->setLine(best[i].leader);
        }
    }
}

void PhaseDiagram::showItem(Shown& shown)
{
    const QString name = nameOf(shown);
    if (shown.isochore) {
        QColor colour;
        for (const QList<QPointF>& run : runsOf(shown.pointsKelvin, celsius(), logarithmic())) {
            auto* s = new QLineSeries(chart_);
            s->setName(name);
            attach(s);
            s->replace(run);
            if (shown.series.isEmpty()) {
                colour = s->color();
            } else {
                // Later runs of the same isochore: same colour, no second
                // entry in the legend.
                s->setColor(colour);
                for (QLegendMarker* m : chart_->legend()->markers(s))
                    m->setVisible(false);
            }
            shown.series.append(s);
        }
    } else {
        auto* s = new QScatterSeries(chart_);
        s->setName(name);
        s->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        s->setMarkerSize(9);
        s->replace(plotted(shown.pointsKelvin));
        s->setPointLabelsFormat(shown.mark.what);
        s->setPointLabelsVisible(false);
        attach(s);
        shown.series.append(s);
        addCallout(s, shown.mark.what, Callout::AboveLeft, false);
        placeCallouts();
    }
}

void PhaseDiagram::hideItem(Shown& shown)
{
    for (QXYSeries* s : shown.series) {
        for (auto c = callouts_.begin(); c != callouts_.end();) {
            if (c->series == s) {
                delete c->text;
                delete c->leader;
                c = callouts_.erase(c);
            } else {
                ++c;
            }
        }
        chart_->removeSeries(s);
        delete s;
    }
    shown.series.clear();
}

// Draws everything anew: after a change of unit or scale.
void PhaseDiagram::rebuild()
{
    celsiusShown_ = celsius();
    drawnIn_ = drawnSettings();
    for (const Callout& c : callouts_) {
        delete c.text;
        delete c.leader;
    }
    callouts_.clear();
    chart_->removeAllSeries();
    for (Shown& s : shown_)
        s.series.clear();
    curve_ = nullptr;
    makePressureAxis();
    axisT_->setTitleText(celsius() ? QStringLiteral("Temperature (") + DegreeCelsius + QStringLiteral(")")
                                   : QStringLiteral("Temperature (K)"));
    showCurve();
    for (Shown& s : shown_)
        showItem(s);
    listShown();
}

void PhaseDiagram::listShown()
{
    ui_.ShownList->removeAllRows();
    for (const Shown& s : shown_)
        ui_.ShownList->addRow({nameOf(s)});
}

// ---------------------------------------------------------------- contents

void PhaseDiagram::addIsochore(double molarVolume, const QList<QPointF>& pointsKelvin)
{
    if (!(molarVolume > 0) || !std::isfinite(molarVolume))
        return;
    auto same = std::find_if(shown_.begin(), shown_.end(),
                             [molarVolume](const Shown& s) { return s.isochore && s.molarVolume == molarVolume; });
    if (same != shown_.end()) {
        hideItem(*same);
        shown_.erase(same);
    }
    Shown shown;
    shown.isochore = true;
    shown.molarVolume = molarVolume;
    shown.pointsKelvin = thinned(pointsKelvin, MaxPlottedPoints);
    showAll(plotted(shown.pointsKelvin));
    shown_.push_back(std::move(shown));
    showItem(shown_.back());
    listShown();
}

void PhaseDiagram::addMark(const DiagramMark& mark)
{
    if (!std::isfinite(mark.T) || !std::isfinite(mark.P))
        return;
    Shown shown;
    shown.mark = mark;
    shown.pointsKelvin = {QPointF(mark.T, mark.P)};
    showAll(plotted(shown.pointsKelvin));
    shown_.push_back(std::move(shown));
    showItem(shown_.back());
    listShown();
}

QStringList PhaseDiagram::shownNames() const
{
    QStringList names;
    for (const Shown& s : shown_)
        names << nameOf(s);
    return names;
}

QList<QPointF> PhaseDiagram::shownPoints(int index) const
{
    QList<QPointF> points;
    if (index < 0 || index >= int(shown_.size()))
        return points;
    for (const QXYSeries* s : shown_[index].series)
        points += s->points();
    return points;
}

void PhaseDiagram::removeShown(int index)
{
    if (index < 0 || index >= int(shown_.size()))
        return;
    hideItem(shown_[index]);
    shown_.erase(shown_.begin() + index);
    listShown();
}

// ---------------------------------------------------------------- handlers

void PhaseDiagram::Kelvin_Action() { unitChanged(); }

void PhaseDiagram::Celsius_Action() { unitChanged(); }

// Draws everything in the unit now selected, over the same temperatures and
// pressures as before; a click on the unit already shown changes nothing.
void PhaseDiagram::unitChanged()
{
    if (celsius() == celsiusShown_)
        return;
    const double shift = celsius() ? -Procedures::CelsiusOffset : Procedures::CelsiusOffset;
    const View view{axisT_->min() + shift, axisT_->max() + shift, axisP_->property("min").toDouble(),
                    axisP_->property("max").toDouble()};
    rebuild();
    setView(view, QPointF(std::nan(""), std::nan("")));
}

void PhaseDiagram::Linear_Action()
{
    rebuild();
    ResetView_Action();
}

void PhaseDiagram::Logarithmic_Action()
{
    rebuild();
    ResetView_Action();
}

// Shows everything: the whole curve and all isochores and marks.
void PhaseDiagram::ResetView_Action()
{
    showAll({});
}

// Sets the axes to show every point drawn and the given ones (which are
// about to be drawn: setting the range first spares the chart a second
// layout of their line).
void PhaseDiagram::showAll(const QList<QPointF>& coming)
{
    const View whole = wholeView(coming);
    if (whole.tLow < whole.tHigh && whole.pLow < whole.pHigh)
        setView(whole, QPointF(std::nan(""), std::nan("")));
}

// What "reset view" shows: every point drawn and the given ones, with a
// margin; on the linear scale from 0 MPa (or the lowest pressure below it),
// on the logarithmic one over whole decades, so that the labels read 0.001,
// 0.01, ...; never below 0 K.  Empty (low not below high) with nothing to
// show.
PhaseDiagram::View PhaseDiagram::wholeView(const QList<QPointF>& coming) const
{
    double tLow = std::numeric_limits<double>::infinity(), tHigh = -tLow;
    double pLow = tLow, pHigh = -tLow;
    auto include = [&](const QList<QPointF>& points) {
        for (const QPointF& p : points) {
            tLow = std::min(tLow, p.x());
            tHigh = std::max(tHigh, p.x());
            pLow = std::min(pLow, p.y());
            pHigh = std::max(pHigh, p.y());
        }
    };
    for (QAbstractSeries* series : chart_->series())
        if (!series->objectName().startsWith(QStringLiteral("ice")))
            include(static_cast<QXYSeries*>(series)->points());
    include(coming);
    if (!(tLow < tHigh) || !(pLow < pHigh))
        return {0, 0, 0, 0};
    const double zeroKelvin = celsius() ? -Procedures::CelsiusOffset : 0.0;
    const double tMargin = 0.03 * (tHigh - tLow);
    View view{std::max(zeroKelvin, tLow - tMargin), tHigh + tMargin, 0, 0};
    if (logarithmic()) {
        view.pLow = std::pow(10.0, std::floor(std::log10(pLow)));
        view.pHigh = std::pow(10.0, std::ceil(std::log10(pHigh)));
    } else {
        const double margin = 0.05 * (pHigh - pLow);
        view.pLow = std::min(0.0, pLow - margin);
        view.pHigh = pHigh + margin;
    }
    return view;
}

// The frame: 0 K to FrameTemperature, 0 (or FrameLowestPressure on the
// logarithmic scale) to FrameHighestPressure, widened to the whole view.
PhaseDiagram::View PhaseDiagram::frame() const
{
    const double zeroKelvin = celsius() ? -Procedures::CelsiusOffset : 0.0;
    View f{zeroKelvin, zeroKelvin + FrameTemperature, logarithmic() ? FrameLowestPressure : 0.0, FrameHighestPressure};
    const View whole = wholeView({});
    if (whole.tLow < whole.tHigh && whole.pLow < whole.pHigh) {
        f.tHigh = std::max(f.tHigh, whole.tHigh);
        f.pLow = std::min(f.pLow, whole.pLow);
        f.pHigh = std::max(f.pHigh, whole.pHigh);
    }
    return f;
}

void PhaseDiagram::setView(View view, QPointF anchor)
{
    const View f = frame();
    // The smallest spans, of the temperature from its value in kelvin.
    const double kelvin = celsius() ? Procedures::CelsiusOffset : 0.0;
    const auto magnitude = [](double a, double b) {
        const double m = std::max(std::abs(a), std::abs(b));
        return std::isfinite(m) ? m : 0.0;
    };
    const Span t = limited({view.tLow, view.tHigh}, {f.tLow, f.tHigh},
                           std::max(SmallestRelativeSpan * magnitude(view.tLow + kelvin, view.tHigh + kelvin), SmallestTemperatureSpan),
                           anchor.x());
    axisT_->setRange(t.low, t.high);
    if (auto* log = qobject_cast<QLogValueAxis*>(axisP_)) {
        // In decadic logarithms.
        const auto lg = [](double v) { return v > 0 ? std::log10(v) : -std::numeric_limits<double>::infinity(); };
        const Span p = limited({lg(view.pLow), lg(view.pHigh)}, {lg(f.pLow), lg(f.pHigh)}, std::log10(1 + SmallestRelativeSpan),
                               lg(anchor.y()));
        log->setRange(std::pow(10.0, p.low), std::pow(10.0, p.high));
    } else {
        const Span p = limited({view.pLow, view.pHigh}, {f.pLow, f.pHigh},
                               std::max(SmallestRelativeSpan * magnitude(view.pLow, view.pHigh), SmallestPressureSpan), anchor.y());
        static_cast<QValueAxis*>(axisP_)->setRange(p.low, p.high);
    }
}

void PhaseDiagram::zoomTo(const QRectF& area, QPointF anchor)
{
    if (!curve_ || !(area.width() > 0) || !(area.height() > 0))
        return;
    const QPointF topLeft = chart_->mapToValue(area.topLeft(), curve_);
    const QPointF bottomRight = chart_->mapToValue(area.bottomRight(), curve_);
    setView({topLeft.x(), bottomRight.x(), bottomRight.y(), topLeft.y()}, chart_->mapToValue(anchor, curve_));
}

void PhaseDiagram::SavePicture_Action()
{
    const QString suggested = QDir::current().filePath(QStringLiteral("phase-diagram-H2O.png"));
    const QString png = QStringLiteral("PNG picture (*.png)");
    const QString svg = QStringLiteral("SVG picture (*.svg)");
    QString filter = png;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save picture"), suggested, png + QStringLiteral(";;") + svg, &filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    QString error;
    if (savePicture(path, &error)) {
        setTextStyle(ui_.message, Black, 12);
        ui_.message->setText(QStringLiteral("picture saved in: ") + QDir::toNativeSeparators(path));
    } else {
        // The whole path and the system's reason.
        setTextStyle(ui_.message, Red, 12);
        ui_.message->setText(QStringLiteral("saving the picture failed: ") + QDir::toNativeSeparators(path)
                             + QStringLiteral(": ") + error);
    }
}

void PhaseDiagram::Remove_Action()
{
    const QModelIndexList selected = ui_.Shown->selectionModel()->selectedRows();
    QList<int> rows;
    for (const QModelIndex& index : selected)
        rows << index.row();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        removeShown(row);
}

void PhaseDiagram::pointerMoved(QPointF value)
{
    if (!std::isfinite(value.x()) || !std::isfinite(value.y())) {
        ui_.pointer->clear();
        return;
    }
    const QString unit = celsius() ? DegreeCelsius : QStringLiteral("K");
    ui_.pointer->setText(QStringLiteral("T = ") + QString::number(value.x(), 'g', 6) + QStringLiteral(" ") + unit
                         + QStringLiteral(",  P = ") + QString::number(value.y(), 'g', 6) + QStringLiteral(" ")
                         + pressureUnitText());
}

// ---------------------------------------------------------------- picture

bool PhaseDiagram::savePicture(const QString& path, QString* error)
{
    return Kit::saveViewPicture(view_, path, Title, error);
}

// ---------------------------------------------------------------- View menu

void PhaseDiagram::addViewMenu(QMenu* menu, QMainWindow* window)
{
    QAction* open = menu->addAction(QStringLiteral("Phase &diagram"));
    open->setObjectName(QStringLiteral("ViewPhaseDiagram"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    QObject::connect(open, &QAction::triggered, open, [] { Kit::open<PhaseDiagram>(); });

    QAction* plot = menu->addAction(QStringLiteral("Plot &isochore in diagram"));
    plot->setObjectName(QStringLiteral("ViewPlotIsochore"));
    plot->setEnabled(false);
    QObject::connect(plot, &QAction::triggered, window, [window] { plotIsochoreFrom(window); });

    QAction* mark = menu->addAction(QStringLiteral("&Mark result in diagram"));
    mark->setObjectName(QStringLiteral("ViewMarkResult"));
    mark->setEnabled(false);
    QObject::connect(mark, &QAction::triggered, window, [window] { markResultFrom(window); });

    // The window is complete only once the menu is first shown.
    QObject::connect(menu, &QMenu::aboutToShow, window, [window, plot, mark] {
        plot->setEnabled(canPlotIsochore(window));
        mark->setEnabled(canMarkResult(window));
    });
}

namespace {

// The diagram, shown and raised without taking the focus from the window
// that sends to it, so that several results can be sent in a row.
PhaseDiagram* diagramShown()
{
    QPointer<PhaseDiagram>& instance = Kit::instanceOf<PhaseDiagram>();
    if (!instance)
        instance = new PhaseDiagram;
    instance->show();
    instance->raise();
    return instance;
}

QList<DiagramMark> marksOf(const QWidget* window)
{
    if (auto* w = qobject_cast<const BubbleDewPoint*>(window))
        return w->marksForDiagram();
    if (auto* w = qobject_cast<const LiquidVapourEq*>(window))
        return w->marksForDiagram();
    return {};
}

} // namespace

bool PhaseDiagram::canPlotIsochore(const QWidget* window)
{
    const auto* isochore = qobject_cast<const Isochore*>(window);
    return isochore && isochore->hasTableForDiagram();
}

bool PhaseDiagram::canMarkResult(const QWidget* window)
{
    return !marksOf(window).isEmpty();
}

void PhaseDiagram::plotIsochoreFrom(QWidget* window)
{
    const auto* isochore = qobject_cast<const Isochore*>(window);
    if (!isochore || !isochore->hasTableForDiagram())
        return;
    diagramShown()->addIsochore(isochore->tableVolume(), isochore->tableForDiagram());
}

void PhaseDiagram::markResultFrom(QWidget* window)
{
    const QList<DiagramMark> marks = marksOf(window);
    if (marks.isEmpty())
        return;
    PhaseDiagram* diagram = diagramShown();
    for (const DiagramMark& m : marks)
        diagram->addMark(m);
}
