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
#include "WindowTestSupport.h"

#include <QChart>
#include <QChartView>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenu>
#include <QMenuBar>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QWheelEvent>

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
        QCOMPARE(critical->at(0), QPointF(647.126, 22.055));
        QCOMPARE(critical->pointLabelsFormat(), QStringLiteral("critical point: 647.126 K, 22.055 MPa"));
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
                 QStringLiteral("critical point: 373.976 \u02DAC, 22.055 MPa"));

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
        QVERIFY(std::abs(th.x() - 373.27) < 0.01);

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
