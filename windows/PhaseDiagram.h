// The phase diagram: pressure against temperature with the liquid-vapour
// curve of the equation of state from the triple point to the critical
// point, and the isochores and coexistence points the other windows send to
// it.  Resizable; zoom with the wheel or a rubber band, in as far as the
// tick labels can still tell their ticks apart and out as far as the frame
// of the equation's range (and of what is shown); the value under the
// pointer in the status line; pictures saved as PNG or SVG.
#pragma once

#include "Procedures.h"
#include "Settings.h"

#include <QList>
#include <QMainWindow>
#include <QPointF>
#include <QString>

#include <vector>

class QAbstractAxis;
class QCategoryAxis;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QMenu;
class QPushButton;
class QRadioButton;
class QScatterSeries;
class QTreeView;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QValueAxis;
class QXYSeries;

namespace Kit {
class TextListModel;
}

// A point the phase-equilibrium windows mark in the diagram.
struct DiagramMark {
    QString what;   // which result, e.g. "homogenization"
    double T;       // K
    double P;       // MPa
};

class PhaseDiagram : public QMainWindow {
    Q_OBJECT
public:
    PhaseDiagram();
    ~PhaseDiagram() override;

    // One point of the liquid-vapour curve of the equation of state.
    using CurvePoint = Procedures::CurvePoint;
    // The curve from the triple point to just below the critical point,
    // computed on first use and kept for the rest of the run.
    static const std::vector<CurvePoint>& liquidVapourCurve();

    // Shows an isochore of the given molar volume (cm3/mol) through the
    // points (T in K, P in MPa).  A second isochore of the same molar volume
    // replaces the first.  Very long tables are thinned to MaxPlottedPoints
    // evenly spaced rows, first and last row kept.
    void addIsochore(double molarVolume, const QList<QPointF>& pointsKelvin);
    void addMark(const DiagramMark& mark);

    static constexpr qsizetype MaxPlottedPoints = 20001;

    // The frame the diagram zooms out to at most: 0 to 2500 K (the top of the
    // equation's range) and 0 to 1e4 MPa on the linear scale, 1e-6 to 1e4 MPa
    // on the logarithmic one, each widened to take in everything shown.
    static constexpr double FrameTemperature = 2500;     // K
    static constexpr double FrameHighestPressure = 1e4;  // MPa
    static constexpr double FrameLowestPressure = 1e-6;  // MPa, logarithmic scale
    // Zoom in stops at a span of a millionth of the values on an axis (of the
    // temperature in kelvin; at least 1e-4 K and 1e-7 MPa): the tick labels,
    // which gain digits as the span narrows, still tell their ticks apart.
    static constexpr double SmallestRelativeSpan = 1e-6;
    static constexpr double SmallestTemperatureSpan = 1e-4;  // K
    static constexpr double SmallestPressureSpan = 1e-7;     // MPa
    // Ticks on the logarithmic scale's axis at most, whatever its range (the
    // linear axes have at most nine).
    static constexpr int MostTicks = 10;

    // What is shown besides the curve, in the order it was added: the names
    // of the series as the legend and the list show them.
    QStringList shownNames() const;
    // The points of a shown isochore or mark as plotted (unit of the axis).
    QList<QPointF> shownPoints(int index) const;
    void removeShown(int index);

    // The picture of the diagram as PNG or, for a name ending in ".svg", as
    // SVG, at twice the size of the chart on screen.  False when the file could not be
    // written completely; a file of that name is then left as it was.
    bool savePicture(const QString& path, QString* error = nullptr);

    QChart* chart() const { return chart_; }
    QChartView* view() const { return view_; }

    // The View menu of every window: "Phase diagram" (Ctrl+D) and the two
    // actions that send a window's results to the diagram, enabled while
    // the window has something to send.
    static void addViewMenu(QMenu* menu, QMainWindow* window);
    static bool canPlotIsochore(const QWidget* window);
    static bool canMarkResult(const QWidget* window);
    static void plotIsochoreFrom(QWidget* window);
    static void markResultFrom(QWidget* window);

private:
    struct Shown {
        bool isochore = false;
        double molarVolume = 0;      // isochores
        DiagramMark mark;            // marks
        QList<QPointF> pointsKelvin;
        QList<QXYSeries*> series;    // one line per run of plottable points
    };

    void Kelvin_Action();
    void Celsius_Action();
    void Linear_Action();
    void Logarithmic_Action();
    void unitChanged();
    void ResetView_Action();
    void SavePicture_Action();
    void Remove_Action();

    bool celsius() const;
    bool logarithmic() const;
    QString nameOf(const Shown& shown) const;
    QList<QPointF> plotted(const QList<QPointF>& pointsKelvin) const;
    void attach(QXYSeries* series);
    void showCurve();
    void showItem(Shown& shown);
    void hideItem(Shown& shown);
    void rebuild();
    void showAll(const QList<QPointF>& coming);
    void makePressureAxis();
    void listShown();
    void pointerMoved(QPointF position);
    void placeCallouts();
    void addCallout(QXYSeries* series, const QString& text, int firstSide, bool curveEnd);
    void labelLogarithmicAxis();

    // The ranges of the axes, as the axes show them (temperature in the unit
    // shown, pressure in MPa).
    struct View {
        double tLow, tHigh, pLow, pHigh;
    };
    View wholeView(const QList<QPointF>& coming) const;
    View frame() const;
    // Sets the axes to the given ranges, kept within the frame and no
    // narrower than the smallest spans; a range narrowed to the smallest span
    // keeps the anchor (axis units) where it is.
    void setView(View view, QPointF anchor);
    // Zooms to the part of the chart (its coordinates) the rectangle covers.
    void zoomTo(const QRectF& area, QPointF anchor);

    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QValueAxis* axisT_ = nullptr;
    QAbstractAxis* axisP_ = nullptr;
    // On the logarithmic scale the pressure axis (QLogValueAxis, which has
    // ticks only at whole decades) maps the series but is not drawn; this
    // axis over the decadic logarithm of the pressure draws its ticks and
    // labels instead, at 1, 2, 5 times the decades or finer as it zooms in.
    QCategoryAxis* axisPLabels_ = nullptr;
    QLineSeries* curve_ = nullptr;
    QScatterSeries* critical_ = nullptr;
    QScatterSeries* triple_ = nullptr;
    // The labels of the critical and triple points and of the marks, each
    // beside its marker where it covers no other label and no marker of the
    // curve's ends or of the marks.
    struct Callout {
        enum Side { AboveLeft, AboveRight, BelowRight, BelowLeft };
        QXYSeries* series;
        QGraphicsSimpleTextItem* text;
        QGraphicsLineItem* leader;   // to a label further out than next to its point
        int firstSide;     // the side tried first
        bool curveEnd;     // the critical or triple point
    };
    std::vector<Callout> callouts_;
    std::vector<Shown> shown_;
    bool celsiusShown_ = false;   // the unit the series are drawn in
    // The settings the series and names are drawn in.
    struct DrawnSettings {
        bool its90 = false;
        Procedures::PressureUnit pressure = Procedures::PressureUnit::MPa;
        Procedures::DensityUnit density = Procedures::DensityUnit::GramPerCm3;
        bool operator==(const DrawnSettings&) const = default;
    };
    static DrawnSettings drawnSettings()
    {
        return {Kit::settings().its90, Kit::settings().pressure, Kit::settings().density};
    }
    DrawnSettings drawnIn_;

    struct {
        QRadioButton* Kelvin;
        QRadioButton* Celsius;
        QRadioButton* Linear;
        QRadioButton* Logarithmic;
        QTreeView* Shown;
        Kit::TextListModel* ShownList;
        QLabel* message;
        QLabel* pointer;
    } ui_;
};
