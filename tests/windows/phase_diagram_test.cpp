// The phase diagram: the liquid-vapour curve against the numerical core,
// isochores and marks sent from the other windows through the View menu,
// unit and scale switches, and the saved pictures.
#include "App.h"
#include "BubbleDewPoint.h"
#include "Coexistence.h"
#include "CoexistenceRunner.h"
#include "Globals.h"
#include "Isochore.h"
#include "LiquidVapourEq.h"
#include "PhaseDiagram.h"
#include "PressuresWindow.h"
#include "Settings.h"
#include "WindowTestSupport.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenu>
#include <QMenuBar>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace TestKit;

namespace {

const QString Cm3 = QStringLiteral("cm\u00B3/mol");
const QString G3 = QStringLiteral("g/cm\u00B3");

// Triggers a View menu item of a window as a user does: the menu opens
// (which decides what is enabled), then the item is chosen.  False when the
// item is disabled.
bool chooseViewItem(QMainWindow* window, const char* item)
{
    auto* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("ViewMenu"));
    if (!menu)
        return false;
    emit menu->aboutToShow();
    QAction* action = menu->findChild<QAction*>(QString::fromLatin1(item));
    if (!action)
        action = window->menuBar()->findChild<QAction*>(QString::fromLatin1(item));
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

QXYSeries* seriesNamed(QChart* chart, const QString& name)
{
    for (QAbstractSeries* s : chart->series())
        if (s->name() == name)
            return static_cast<QXYSeries*>(s);
    return nullptr;
}

QValueAxis* temperatureAxis(PhaseDiagram* d)
{
    return qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).value(0));
}

// The ticks a linear axis draws, from its properties as the chart lays them
// out: from the first multiple of the interval (off the anchor) at or above
// the minimum, one per interval up to the maximum, each labelled in the
// axis's label format.
QStringList tickLabels(const QValueAxis* axis)
{
    QStringList labels;
    const double interval = axis->tickInterval();
    if (!(interval > 0) || !(axis->max() > axis->min()))
        return labels;
    const double ticks = (axis->max() - axis->min()) / interval;
    if (ticks > 1000)   // far more than any axis should have: say so, without laying them out
        return QStringList(int(std::min(ticks, 1e6)), QString());
    double value = axis->tickAnchor() - std::floor((axis->tickAnchor() - axis->min()) / interval) * interval;
    for (; value <= axis->max(); value += interval)
        labels << QString::asprintf(axis->labelFormat().toLatin1().constData(), value);
    return labels;
}

// The labels the pressure axis shows: of its own ticks on the linear scale;
// on the logarithmic one, of the labelled axis drawn for it.
QStringList pressureTickLabels(PhaseDiagram* d)
{
    if (auto* linear = d->chart()->findChild<QValueAxis*>("pressureAxis"))
        if (!qobject_cast<QCategoryAxis*>(linear))
            return tickLabels(linear);
    if (auto* labels = d->chart()->findChild<QCategoryAxis*>("pressureLabels"))
        return labels->categoriesLabels();
    return {};
}

// The axis labels drawn on screen, visible, left of the plot area
// (vertical) or just below it (horizontal), the axis titles left out.
QStringList shownAxisLabels(PhaseDiagram* d, Qt::Orientation orientation)
{
    QCoreApplication::processEvents();
    const QRectF plot = d->chart()->mapRectToScene(d->chart()->plotArea());
    QStringList titles;
    for (QAbstractAxis* a : d->chart()->axes())
        titles << a->titleText();
    QStringList labels;
    for (QGraphicsItem* item : d->chart()->scene()->items(Qt::AscendingOrder)) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || titles.contains(text->toPlainText()) || text->toPlainText().isEmpty())
            continue;
        const QRectF box = text->sceneBoundingRect();
        const bool beside = orientation == Qt::Vertical
            ? box.right() <= plot.left() + 1 && box.center().y() >= plot.top() - 2 && box.center().y() <= plot.bottom() + 2
            : box.top() >= plot.bottom() - 1 && box.top() <= plot.bottom() + 20 && box.center().x() >= plot.left() - 2
                && box.center().x() <= plot.right() + 2;
        if (beside)
            labels << text->toPlainText();
    }
    return labels;
}

// The viewport position of a point of the chart.
QPoint viewportPoint(PhaseDiagram* d, QPointF chartPoint)
{
    return d->view()->mapFromScene(d->chart()->mapToScene(chartPoint));
}

// Turns the mouse wheel over a point of the chart, a notch at a time as a
// hand does (in when notches > 0), or `perEvent` notches at a time.
void turnWheel(PhaseDiagram* d, QPointF chartPoint, int notches, int perEvent = 1)
{
    const QPoint at = viewportPoint(d, chartPoint);
    QWidget* viewport = d->view()->viewport();
    const int sign = notches < 0 ? -1 : 1;
    for (int done = 0; done < std::abs(notches); done += perEvent) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, sign * 120 * perEvent), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
}

// Drags a rubber band over the chart from one point to another (chart
// coordinates) with the left button, as a hand does.
void dragRectangle(PhaseDiagram* d, QPointF from, QPointF to)
{
    QWidget* viewport = d->view()->viewport();
    const QPoint a = viewportPoint(d, from), b = viewportPoint(d, to);
    QMouseEvent press(QEvent::MouseButtonPress, a, viewport->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent move(QEvent::MouseMove, b, viewport->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, b, viewport->mapToGlobal(b), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

// The point of the liquid-vapour curve at T (K) where the chart draws it.
QPointF onCurve(PhaseDiagram* d, double T)
{
    auto* curve = d->chart()->findChild<QLineSeries*>("liquidVapourCurve");
    return d->chart()->mapToPosition(QPointF(T, Globals::LiquidVapourAt(T).P), curve);
}

// The callouts shown: the labels the chart draws beside the critical and
// triple points and the marks.
QList<QGraphicsSimpleTextItem*> calloutsShown(PhaseDiagram* d)
{
    QList<QGraphicsSimpleTextItem*> shown;
    for (QGraphicsItem* item : d->chart()->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->isVisible())
            shown << text;
    return shown;
}

} // namespace

class PhaseDiagramTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Globals::ResetSharedState(); }
    void cleanup()
    {
        QTRY_COMPARE_WITH_TIMEOUT(CoexistenceRunner::pending(), 0, 10000);
        closeAllWindows();
    }

    void curve_runsFromTriplePointToCriticalPoint()
    {
        const auto& curve = PhaseDiagram::liquidVapourCurve();
        QVERIFY(curve.size() > 500);
        QCOMPARE(curve.front().T, 273.16);
        QCOMPARE(curve.back().T, 647.1259);
        // The ends against the core's own coexistence points, and against
        // the triple-point pressure and critical point the windows state.
        QCOMPARE(curve.front().P, Globals::LiquidVapourAt(273.16).P);
        QCOMPARE(curve.back().P, Globals::LiquidVapourAt(647.1259).P);
        QVERIFY(std::abs(curve.front().P / 0.000612 - 1) < 1e-3);
        QVERIFY(std::abs(curve.back().P / 22.055 - 1) < 1e-4);
        for (std::size_t i = 1; i < curve.size(); ++i) {
            QVERIFY(curve[i].T > curve[i - 1].T);
            QVERIFY(curve[i].P > curve[i - 1].P);
        }
    }

    // Liquid and vapour of each point coexist on the equation of state:
    // the same pressure, the same fugacity.  (The cold liquid is so stiff
    // that one unit in the last place of its volume moves its pressure by
    // some 1e-9 MPa.)
    void curve_pointsAreCoexistencePoints()
    {
        const auto& curve = PhaseDiagram::liquidVapourCurve();
        for (std::size_t i = 0; i < curve.size(); i += 37) {
            const auto& c = curve[i];
            const QByteArray at = QByteArray::number(c.T, 'g', 17);
            QVERIFY2(c.VLiquid > 0 && c.VLiquid < c.VVapour, at);
            QVERIFY2(std::abs(Globals::Haar_Pressure(c.T, c.VLiquid) - c.P) < 1e-8 + 1e-9 * c.P, at);
            QVERIFY2(std::abs(Globals::Haar_Pressure(c.T, c.VVapour) / c.P - 1) < 1e-9, at);
            QCOMPARE(Globals::LiquidVapourAt(c.T).P, c.P);
            const double fl = Globals::Haar_Fugacity(c.T, c.P, c.VLiquid);
            const double fv = Globals::Haar_Fugacity(c.T, c.P, c.VVapour);
            QVERIFY2(std::abs(fl / fv - 1) < 1e-9, at);
        }
    }

    void opens_fromEveryWindowsViewMenu_withCurveAndPoints()
    {
        auto* isochore = Kit::open<Isochore>();
        QVERIFY(chooseViewItem(isochore, "ViewPhaseDiagram"));
        PhaseDiagram* d = Kit::existing<PhaseDiagram>();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Phase diagram H2O"));
        QVERIFY(d->minimumSize() != d->maximumSize());   // resizable
        QCOMPARE(isochore->menuBar()->findChild<QAction*>("ViewPhaseDiagram")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));

        auto* curve = d->chart()->findChild<QLineSeries*>("liquidVapourCurve");
        QVERIFY(curve);
        const auto& points = PhaseDiagram::liquidVapourCurve();
        QCOMPARE(curve->count(), qsizetype(points.size()));
        QCOMPARE(curve->at(0), QPointF(points.front().T, points.front().P));
        QCOMPARE(curve->at(curve->count() - 1), QPointF(points.back().T, points.back().P));

        auto* critical = d->chart()->findChild<QScatterSeries*>("criticalPoint");
        auto* triple = d->chart()->findChild<QScatterSeries*>("triplePoint");
        QVERIFY(critical && triple);
        // The equation's own critical point.
        QCOMPARE(critical->at(0), QPointF(Procedures::CriticalTemperature, Procedures::CriticalPressure));
        QCOMPARE(critical->pointLabelsFormat(), QStringLiteral("critical point: 647.1271 K, 22.05423 MPa"));
        QCOMPARE(triple->at(0).x(), 273.16);
        QVERIFY(triple->pointLabelsFormat().startsWith(QStringLiteral("triple point: 273.16 K, 0.00061")));

        // Both labels are shown beside their points, inside the chart, and
        // apart, also once an isochore stretches the pressure axis to where
        // the two points lie a few pixels apart.
        const auto calloutOf = [&](QScatterSeries* series) -> QGraphicsSimpleTextItem* {
            for (QGraphicsItem* item : d->chart()->childItems())
                if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->text() == series->pointLabelsFormat())
                    return text;
            return nullptr;
        };
        QList<QPointF> steep;
        for (int i = 0; i <= 100; ++i)
            steep.append(QPointF(273.15 + 10 * i, -50 + 15.5 * i));
        for (bool stretched : {false, true}) {
            if (stretched)
                d->addIsochore(18.5, steep);
            QCoreApplication::processEvents();
            QGraphicsSimpleTextItem* criticalLabel = calloutOf(critical);
            QGraphicsSimpleTextItem* tripleLabel = calloutOf(triple);
            QVERIFY(criticalLabel && tripleLabel);
            QVERIFY(criticalLabel->isVisible() && tripleLabel->isVisible());
            const QRectF chartBox = d->chart()->rect();
            QVERIFY(chartBox.contains(criticalLabel->sceneBoundingRect()));
            QVERIFY(chartBox.contains(tripleLabel->sceneBoundingRect()));
            QVERIFY(!criticalLabel->sceneBoundingRect().intersects(tripleLabel->sceneBoundingRect()));
        }

        const auto axes = d->chart()->axes();
        QStringList titles;
        for (QAbstractAxis* a : axes)
            titles << a->titleText();
        QVERIFY(titles.contains(QStringLiteral("Temperature (K)")));
        QVERIFY(titles.contains(QStringLiteral("Pressure (MPa)")));

        // The same one window from any other window.
        auto* bdp = Kit::open<BubbleDewPoint>();
        QVERIFY(chooseViewItem(bdp, "ViewPhaseDiagram"));
        QCOMPARE(Kit::existing<PhaseDiagram>(), d);
    }

    // The settings' pressure unit and temperature scale redraw the diagram:
    // axis, curve, points and their labels.
    void settings_redrawInTheirUnitAndScale()
    {
        auto* isochore = Kit::open<Isochore>();
        QVERIFY(chooseViewItem(isochore, "ViewPhaseDiagram"));
        PhaseDiagram* d = Kit::existing<PhaseDiagram>();
        Kit::Settings s = Kit::settings();
        s.pressure = Procedures::PressureUnit::Bar;
        s.its90 = true;
        Kit::setSettings(s);
        auto* critical = d->chart()->findChild<QScatterSeries*>("criticalPoint");
        QVERIFY(critical);
        const double T90 = Procedures::FromEquationScale(Procedures::CriticalTemperature, Procedures::TemperatureScale::ITS90);
        QCOMPARE(critical->at(0), QPointF(T90, Procedures::CriticalPressure * 10));
        QVERIFY(critical->pointLabelsFormat().endsWith(QStringLiteral(" K, 220.5423 bar")));
        const auto& points = PhaseDiagram::liquidVapourCurve();
        auto* curve = d->chart()->findChild<QLineSeries*>("liquidVapourCurve");
        QCOMPARE(curve->at(0).y(), points.front().P * 10);
        QStringList titles;
        for (QAbstractAxis* a : d->chart()->axes())
            titles << a->titleText();
        QVERIFY(titles.contains(QStringLiteral("Pressure (bar)")));
        s.pressure = Procedures::PressureUnit::MPa;
        s.its90 = false;
        Kit::setSettings(s);
        critical = d->chart()->findChild<QScatterSeries*>("criticalPoint");
        QCOMPARE(critical->at(0), QPointF(Procedures::CriticalTemperature, Procedures::CriticalPressure));
    }

    void isochore_sentToDiagram_isASeriesWithItsPointsAndLabel()
    {
        Isochore* w = openIsochore(QStringLiteral("18"));
        auto* pressure = Kit::existing<PressuresWindow>();
        QVERIFY(!chooseViewItem(w, "ViewPlotIsochore"));   // no rows yet
        type(w->controls().field("minimum"), QStringLiteral("0"));
        type(w->controls().field("maximum"), QStringLiteral("100"));
        type(w->controls().field("interval"), QStringLiteral("10"));
        click(w->controls().button("calculate"));
        QVERIFY(chooseViewItem(w, "ViewPlotIsochore"));

        PhaseDiagram* d = Kit::existing<PhaseDiagram>();
        QVERIFY(d);
        const QString name = QStringLiteral("isochore 18 ") + Cm3 + QStringLiteral(", 1.000849 ") + G3;
        QCOMPARE(d->shownNames(), QStringList{name});
        QXYSeries* series = seriesNamed(d->chart(), name);
        QVERIFY(series);
        QCOMPARE(series->count(), 11);
        Kit::TextListModel* rows = w->controls().listModel("ListBox1");
        for (int r = 0; r < 11; ++r) {
            QVERIFY(std::abs(series->at(r).x() - (273.15 + 10 * r)) < 1e-9);
            QCOMPARE(series->at(r).y(), Kit::readNumber(rows->cell(r, 1)));
            QVERIFY(std::abs(series->at(r).y() / Globals::Haar_Pressure(273.15 + 10 * r, 18) - 1) < 1e-12);
        }
        // Other windows have no isochore to send.
        QVERIFY(!chooseViewItem(d, "ViewPlotIsochore"));

        // A second isochore beside it; the same one again replaces itself.
        activate(pressure);
        type(pressure->controls().field("dataEntry"), QStringLiteral("25"));
        activate(w);
        type(w->controls().field("minimum"), QStringLiteral("0"));
        type(w->controls().field("maximum"), QStringLiteral("500"));
        type(w->controls().field("interval"), QStringLiteral("50"));
        click(w->controls().button("calculate"));
        QVERIFY(chooseViewItem(w, "ViewPlotIsochore"));
        QVERIFY(chooseViewItem(w, "ViewPlotIsochore"));
        QCOMPARE(d->shownNames().size(), 2);
        QVERIFY(d->shownNames().at(1).startsWith(QStringLiteral("isochore 25 ")));

        // In degrees Celsius the points move with the axis, once.
        auto* axisT = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).value(0));
        const double lowK = axisT->min();
        click(d->findChild<QRadioButton*>("Celsius"));
        click(d->findChild<QRadioButton*>("Celsius"));
        QCOMPARE(axisT->min(), lowK - 273.15);
        QVERIFY(std::abs(seriesNamed(d->chart(), name)->at(3).x() - 30) < 1e-9);
        QCOMPARE(d->chart()->findChild<QScatterSeries*>("criticalPoint")->pointLabelsFormat(),
                 QStringLiteral("critical point: 373.9771 \u00B0C, 22.05423 MPa"));

        d->removeShown(0);
        QCOMPARE(d->shownNames().size(), 1);
        QVERIFY(!seriesNamed(d->chart(), name));
    }

    void logarithmicScale_leavesOutPressuresNotAboveZero()
    {
        PhaseDiagram* d = Kit::open<PhaseDiagram>();
        // An isochore in the two-phase region runs through negative pressures.
        QList<QPointF> points;
        for (double T : {400.0, 420.0, 440.0, 500.0, 600.0, 640.0})
            points.append(QPointF(T, Globals::Haar_Pressure(T, 30)));
        QVERIFY(points[2].y() < 0);
        d->addIsochore(30, points);
        click(d->findChild<QRadioButton*>("Logarithmic"));
        QVERIFY(qobject_cast<QLogValueAxis*>(d->chart()->axes(Qt::Vertical).value(0)));
        QList<QPointF> plotted = d->shownPoints(0);
        for (const QPointF& p : plotted)
            QVERIFY(p.y() > 0);
        QVERIFY(plotted.size() < points.size());
        click(d->findChild<QRadioButton*>("Linear"));
        QCOMPARE(d->shownPoints(0), points);
    }

    void longIsochore_isThinnedKeepingItsEnds()
    {
        PhaseDiagram* d = Kit::open<PhaseDiagram>();
        QList<QPointF> points;
        for (int i = 0; i <= 100000; ++i)
            points.append(QPointF(273.15 + 0.01 * i, Globals::Haar_Pressure(273.15 + 0.01 * i, 18)));
        d->addIsochore(18, points);
        const QList<QPointF> shown = d->shownPoints(0);
        QCOMPARE(shown.size(), PhaseDiagram::MaxPlottedPoints);
        QCOMPARE(shown.front(), points.front());
        QCOMPARE(shown.back(), points.back());
    }

    void marks_fromBubbleDewPointAndLiquidVapourWindows()
    {
        auto* b = Kit::open<BubbleDewPoint>();
        activate(b);
        QVERIFY(!chooseViewItem(b, "ViewMarkResult"));
        click(b->controls().radio("RadioButtonTh"));
        click(b->controls().radio("Liquid"));
        type(b->controls().field("dataEntry"), QStringLiteral("500"));
        click(b->controls().button("calculate"));
        QTRY_VERIFY_WITH_TIMEOUT(!b->controls().label("Answer")->text().isEmpty(), 10000);
        const double P = Kit::shownNumber(b->controls().label("Answer"));   // in full, whatever the label has room for
        QVERIFY(P > 2.6 && P < 2.7);
        QVERIFY(chooseViewItem(b, "ViewMarkResult"));
        PhaseDiagram* d = Kit::existing<PhaseDiagram>();
        QVERIFY(d);
        QCOMPARE(d->shownNames().value(0), QStringLiteral("bubble point 500 K, ") + QString::number(P, 'g', 7) + QStringLiteral(" MPa"));
        QCOMPARE(d->shownPoints(0), QList<QPointF>{QPointF(500, P)});

        auto* lv = Kit::open<LiquidVapourEq>();
        activate(lv);
        type(lv->controls().field("DataEntryV"), QStringLiteral("18.8"));
        click(lv->controls().button("calTh"));
        QVERIFY(chooseViewItem(lv, "ViewMarkResult"));
        QCOMPARE(d->shownNames().size(), 2);
        QVERIFY(d->shownNames().at(1).startsWith(QStringLiteral("homogenization of 18.8 ") + Cm3));
        const QPointF th = d->shownPoints(1).value(0);
        QVERIFY(std::abs(th.x() - Globals::LiquidVapourAtVolume(18.8).T) < 1e-9);

        // A new entry empties the result: nothing to mark.
        type(b->controls().field("dataEntry"), QStringLiteral("501"));
        QVERIFY(!chooseViewItem(b, "ViewMarkResult"));
    }

    void pointer_wheelZoom_andReset()
    {
        PhaseDiagram* d = Kit::open<PhaseDiagram>();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QChartView* view = d->view();
        auto* axisT = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axisT);
        const double low = axisT->min(), high = axisT->max();

        const QPointF centre = d->chart()->plotArea().center();
        const QPoint at = view->mapFromScene(d->chart()->mapToScene(centre));
        QTest::mouseMove(view->viewport(), at);
        auto* pointer = d->findChild<QLabel*>("pointer");
        const QPointF value = d->chart()->mapToValue(d->chart()->mapFromScene(view->mapToScene(at)), d->chart()->series().value(0));
        QVERIFY2(pointer->text().startsWith(QStringLiteral("T = ") + QString::number(value.x(), 'g', 6) + QStringLiteral(" K,")),
                 qPrintable(pointer->text()));
        QVERIFY(pointer->text().endsWith(QStringLiteral(" MPa")));

        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QVERIFY(axisT->max() - axisT->min() < 0.9 * (high - low));
        QVERIFY(axisT->min() > low && axisT->max() < high);   // about the pointer
        click(d->findChild<QPushButton*>("ResetView"));
        QCOMPARE(axisT->min(), low);
        QCOMPARE(axisT->max(), high);
    }

    // Zoomed in 45 notches, or by a few small rectangles, "reset view", the
    // scale switch, a mark and an isochore answer at once: each range change
    // sets a tick interval for the range it sets, never more than some ten
    // ticks (the chart laid out range / interval ticks with the interval of
    // the zoomed range, millions of them).
    void zoomedFarIn_resetScaleMarkAndIsochore_keepFewTicks()
    {
        PhaseDiagram* d = Kit::open<PhaseDiagram>();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QValueAxis* axisT = temperatureAxis(d);
        const double low = axisT->min(), high = axisT->max();
        const auto fewTicks = [&](const char* after) {
            const QStringList t = tickLabels(axisT);
            const QStringList p = pressureTickLabels(d);
            QVERIFY2(t.size() >= 2 && t.size() <= 20, qPrintable(QString::fromLatin1(after) + ": " + QString::number(t.size())));
            QVERIFY2(p.size() >= 2 && p.size() <= 20, qPrintable(QString::fromLatin1(after) + ": " + QString::number(p.size())));
            if (auto* log = qobject_cast<QLogValueAxis*>(d->chart()->axes(Qt::Vertical).value(0)))
                QVERIFY(log->tickCount() <= 20);
        };
        const auto zoomIn = [&] {
            turnWheel(d, onCurve(d, 500), 45);
            QVERIFY(axisT->max() - axisT->min() < 1e-3 * (high - low));
            fewTicks("45 notches in");
            for (int i = 0; i < 3; ++i) {
                const QPointF c = d->chart()->plotArea().center();
                dragRectangle(d, c, c + QPointF(5, 5));
            }
            fewTicks("small rectangles");
        };

        zoomIn();
        click(d->findChild<QPushButton*>("ResetView"));
        QCOMPARE(axisT->min(), low);
        QCOMPARE(axisT->max(), high);
        fewTicks("reset view");

        zoomIn();
        click(d->findChild<QRadioButton*>("Logarithmic"));
        QVERIFY(qobject_cast<QLogValueAxis*>(d->chart()->axes(Qt::Vertical).value(0)));
        fewTicks("logarithmic");

        zoomIn();
        click(d->findChild<QRadioButton*>("Linear"));
        fewTicks("linear");

        zoomIn();
        d->addMark({QStringLiteral("bubble point"), 500, Globals::LiquidVapourAt(500).P});
        fewTicks("mark");
        QCOMPARE(axisT->min(), low);

        zoomIn();
        QList<QPointF> isochore;
        for (int i = 0; i <= 30; ++i)
            isochore.append(QPointF(273.15 + 10 * i, Globals::Haar_Pressure(273.15 + 10 * i, 18)));
        d->addIsochore(18, isochore);
        fewTicks("isochore");

        zoomIn();
        click(d->findChild<QRadioButton*>("Celsius"));
        fewTicks("degrees Celsius");
        QVERIFY(shownAxisLabels(d, Qt::Horizontal).size() >= 2);
    }

    // Zoom out stops at the frame: 0 to 2500 K and 0 (here the margin below
    // it of the reset view) to 1e4 MPa, on the logarithmic scale 1e-6 to
    // 1e4 MPa; zoom in stops at a millionth of the values, where the labels,
    // with more digits, still tell every tick apart.
    void zoom_stopsAtTheFrameOut_andWithLabelsApartIn()
    {
        PhaseDiagram* d = Kit::open<PhaseDiagram>();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QValueAxis* axisT = temperatureAxis(d);
        auto* axisP = qobject_cast<QValueAxis*>(d->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(axisP);
        const double lowestP = axisP->min();
        QVERIFY(lowestP <= 0 && lowestP > -2);

        turnWheel(d, d->chart()->plotArea().center(), -3000, 5);
        QCOMPARE(axisT->min(), 0.0);
        QCOMPARE(axisT->max(), PhaseDiagram::FrameTemperature);
        QCOMPARE(axisP->min(), lowestP);
        QCOMPARE(axisP->max(), PhaseDiagram::FrameHighestPressure);
        QVERIFY(tickLabels(axisT).size() <= 20 && tickLabels(axisP).size() <= 20);
        // Still working: in again, and out by a right click.
        turnWheel(d, onCurve(d, 400), 10);
        QVERIFY(axisT->max() - axisT->min() < 0.2 * PhaseDiagram::FrameTemperature);
        QMouseEvent right(QEvent::MouseButtonRelease, QPointF(viewportPoint(d, d->chart()->plotArea().center())),
                          QPointF(d->view()->viewport()->mapToGlobal(viewportPoint(d, d->chart()->plotArea().center()))),
                          Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        for (int i = 0; i < 20; ++i)
            QApplication::sendEvent(d->view()->viewport(), &right);
        QCOMPARE(axisT->min(), 0.0);
        QCOMPARE(axisT->max(), PhaseDiagram::FrameTemperature);

        // In as far as it goes at the critical point, on either axis.
        click(d->findChild<QPushButton*>("ResetView"));
        // Following the point with the pointer: a whole pixel is a fraction
        // of a kelvin off it at first.
        auto* critical = d->chart()->findChild<QScatterSeries*>("criticalPoint");
        const auto at = [&] { return d->chart()->mapToPosition(critical->at(0), critical); };
        for (int i = 0; i < 60; ++i)
            turnWheel(d, at(), 5);
        const double tSpan = axisT->max() - axisT->min();
        QVERIFY2(tSpan >= PhaseDiagram::SmallestRelativeSpan * axisT->max() * (1 - 1e-6), qPrintable(QString::number(tSpan)));
        QVERIFY(tSpan < 2 * PhaseDiagram::SmallestRelativeSpan * axisT->max());
        QVERIFY(axisT->min() < Procedures::CriticalTemperature && axisT->max() > Procedures::CriticalTemperature);
        QVERIFY(axisP->min() < Procedures::CriticalPressure && axisP->max() > Procedures::CriticalPressure);
        turnWheel(d, at(), 10);
        QCOMPARE(axisT->max() - axisT->min(), tSpan);   // stopped
        for (QValueAxis* axis : {axisT, axisP}) {
            const QStringList labels = tickLabels(axis);
            QVERIFY2(labels.size() >= 2 && labels.size() <= 20, qPrintable(labels.join(' ')));
            QCOMPARE(QSet<QString>(labels.cbegin(), labels.cend()).size(), labels.size());
        }
        for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
            const QStringList shown = shownAxisLabels(d, o);
            QVERIFY2(shown.size() >= 2, qPrintable(shown.join(' ')));
            QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()).size(), shown.size());
        }

        // The logarithmic scale: out to 1e-6 to 1e4 MPa, in with labels apart.
        click(d->findChild<QRadioButton*>("Logarithmic"));
        auto* log = qobject_cast<QLogValueAxis*>(d->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(log);
        turnWheel(d, d->chart()->plotArea().center(), -3000, 5);
        QVERIFY(qFuzzyCompare(log->min(), PhaseDiagram::FrameLowestPressure));
        QVERIFY(qFuzzyCompare(log->max(), PhaseDiagram::FrameHighestPressure));
        QCOMPARE(axisT->min(), 0.0);
        QStringList labels = pressureTickLabels(d);
        QVERIFY2(labels.size() >= 2 && labels.size() <= 20, qPrintable(labels.join(' ')));
        turnWheel(d, onCurve(d, 600), 400, 5);
        QVERIFY(log->max() / log->min() - 1 < 2 * PhaseDiagram::SmallestRelativeSpan);
        labels = pressureTickLabels(d);
        QVERIFY2(labels.size() >= 2 && labels.size() <= 20, qPrintable(labels.join(' ')));
        const QStringList shown = shownAxisLabels(d, Qt::Vertical);
        QVERIFY2(shown.size() >= 2, qPrintable(shown.join(' ')));
        QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()).size(), shown.size());
    }

    // On the logarithmic scale the pressure axis has ticks and labels on
    // every zoom: whole decades, 1, 2 and 5 times them, 1 to 9 times them,
    // or round steps within less than a decade.
    void logarithmicScale_ticksAfterRectangleZoom()
    {
        PhaseDiagram* d = Kit::open<PhaseDiagram>();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        click(d->findChild<QRadioButton*>("Logarithmic"));
        auto* log = qobject_cast<QLogValueAxis*>(d->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(log);
        QCOMPARE(pressureTickLabels(d), (QStringList{"0.0001", "0.001", "0.01", "0.1", "1", "10", "100"}));
        for (int size : {120, 40, 12, 6, 3}) {
            const QPointF at = onCurve(d, 520);
            dragRectangle(d, at - QPointF(size, size), at + QPointF(size, size));
            const QStringList labels = pressureTickLabels(d);
            QVERIFY2(labels.size() >= 2 && labels.size() <= 20, qPrintable(labels.join(' ')));
            for (const QString& label : labels) {
                const double P = label.toDouble();
                QVERIFY2(P >= log->min() * (1 - 1e-9) && P <= log->max() * (1 + 1e-9), qPrintable(label));
            }
            const QStringList shown = shownAxisLabels(d, Qt::Vertical);
            QVERIFY2(shown.size() >= 2, qPrintable(QString::number(size) + ": " + shown.join(' ')));
            QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()).size(), shown.size());
        }
    }

    // The labels of the critical and triple points and of the marks lie
    // beside their points, apart from each other and off the markers of the
    // curve's ends, also where results crowd the critical point; the legend
    // lies below the plot, which keeps its width.
    void labels_apartFromEachOtherAndTheCurvesEnds_withResultsMarked()
    {
        PhaseDiagram* d = Kit::open<PhaseDiagram>();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        const auto mark = [&](const char* what, double T) {
            d->addMark({QString::fromLatin1(what), T, Globals::LiquidVapourAt(T).P});
        };
        mark("bubble point", 645);
        mark("dew point", 646);
        mark("liquid-vapour equilibrium", 640);
        mark("homogenization of 18.8 cm3/mol", 373.27);
        mark("bubble point 2", 280);
        QList<QPointF> isochore;
        for (int i = 0; i <= 40; ++i)
            isochore.append(QPointF(273.15 + 10 * i, Globals::Haar_Pressure(273.15 + 10 * i, 18)));
        d->addIsochore(18, isochore);

        // The series are drawn anew on a change of scale.
        const auto critical = [d] { return d->chart()->findChild<QScatterSeries*>("criticalPoint"); };
        const auto triple = [d] { return d->chart()->findChild<QScatterSeries*>("triplePoint"); };
        const auto check = [&](const char* view, bool allShown) {
            QCoreApplication::processEvents();
            const QRectF plot = d->chart()->plotArea().adjusted(-1, -1, 1, 1);
            QList<QRectF> ends;
            for (QScatterSeries* s : {critical(), triple()}) {
                const QPointF at = d->chart()->mapToPosition(s->at(0), s);
                if (plot.contains(at))
                    ends << QRectF(at - QPointF(5, 5), QSizeF(10, 10));
            }
            const QList<QGraphicsSimpleTextItem*> labels = calloutsShown(d);
            QStringList texts;
            for (int i = 0; i < labels.size(); ++i) {
                const QRectF box = labels[i]->mapRectToParent(labels[i]->boundingRect());
                texts << labels[i]->text();
                QVERIFY2(plot.contains(box), view);
                for (const QRectF& end : ends)
                    QVERIFY2(!box.intersects(end), qPrintable(QString::fromLatin1(view) + ": " + labels[i]->text()));
                for (int j = 0; j < i; ++j)
                    QVERIFY2(!box.intersects(labels[j]->mapRectToParent(labels[j]->boundingRect())),
                             qPrintable(QString::fromLatin1(view) + ": " + labels[i]->text() + " on " + labels[j]->text()));
            }
            if (allShown) {
                QCOMPARE(labels.size(), 7);
                QVERIFY(texts.contains(critical()->pointLabelsFormat()) && texts.contains(QStringLiteral("bubble point")));
            }
        };
        check("reset view", true);
        click(d->findChild<QRadioButton*>("Logarithmic"));
        check("logarithmic", true);
        turnWheel(d, d->chart()->mapToPosition(critical()->at(0), critical()), 3);
        check("zoomed in at the critical point", false);
        click(d->findChild<QRadioButton*>("Linear"));
        turnWheel(d, d->chart()->mapToPosition(critical()->at(0), critical()), 8);
        check("linear, zoomed in at the critical point", false);
        turnWheel(d, d->chart()->mapToPosition(critical()->at(0), critical()), -30, 5);
        check("zoomed out", false);

        // The legend, one row below the plot, leaves the plot its width.
        click(d->findChild<QPushButton*>("ResetView"));
        QCoreApplication::processEvents();
        const QRectF legend = d->chart()->legend()->geometry();
        QVERIFY(!legend.intersects(d->chart()->plotArea()));
        QVERIFY(legend.top() >= d->chart()->plotArea().bottom());
        QVERIFY2(d->chart()->plotArea().width() > 0.8 * d->chart()->size().width(),
                 qPrintable(QString::number(d->chart()->plotArea().width())));
    }

    void savePicture_pngAndSvg_withAxisTitles()
    {
        PhaseDiagram* d = Kit::open<PhaseDiagram>();
        QTemporaryDir folder;
        const QString png = folder.filePath("diagram.png");
        const QString svg = folder.filePath("diagram.svg");
        QVERIFY(d->savePicture(png));
        QVERIFY(d->savePicture(svg));
        QImage image(png);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= d->width() && image.height() >= d->view()->height());
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("<?xml"));
        const QSize twice = 2 * d->view()->viewport()->size();
        QVERIFY(text.contains("viewBox=\"0 0 " + QByteArray::number(twice.width()) + ' ' + QByteArray::number(twice.height())));
        QVERIFY(text.contains("Temperature (K)"));
        QVERIFY(text.contains("Pressure (MPa)"));

        // A file that cannot be written: false, and nothing left behind.
        QVERIFY(!d->savePicture(folder.filePath("no-such-folder/diagram.png")));
        QVERIFY(!QFile::exists(folder.filePath("no-such-folder")));
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    PhaseDiagramTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "phase_diagram_test.moc"
