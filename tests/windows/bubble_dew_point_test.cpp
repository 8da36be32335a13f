// The bubble-dew point window, driven as a user would.
#include "App.h"
#include "BubbleDewPoint.h"
#include "Coexistence.h"
#include "CoexistenceRunner.h"
#include "Globals.h"
#include "WindowTestSupport.h"

#include <QFrame>
#include <QMenuBar>

#include <cmath>

using namespace TestKit;

namespace {

const QString Sentence = QStringLiteral(
    " iterations, phase within red rectangle illustrate homogenization conditions, "
    "whereas the other phase is coexistent and disappears at the moment of homogenization");
const QString Validation = QStringLiteral("warning: put a number for homogenization conditions and select mode");
const QString Celsius = QStringLiteral("\u00B0Celsius");

const char* const ResultLabels[] = {"Answer", "Tensions", "ResultText", "MolarV1", "MolarV2", "Dens1", "Dens2", "Fuga1", "Fuga2"};
const char* const ColumnLabels[] = {"MolarV1", "MolarV2", "Dens1", "Dens2", "Fuga1", "Fuga2"};

enum Parameter { None, Temperature, Pressure };

double number(QLabel* label) { return Kit::shownNumber(label); }

QString frameColour(const BubbleDewPoint* w, const char* rectangle)
{
    return w->controls().widget(QString::fromLatin1(rectangle))->property("frameColour").toString().toUpper();
}

bool near(double a, double b, double relative) { return std::abs(a - b) <= relative * std::abs(b); }

} // namespace

class BubbleDewPointTest : public QObject {
    Q_OBJECT

    BubbleDewPoint* w = nullptr;

    QLabel* label(const char* name) { return w->controls().label(QString::fromLatin1(name)); }
    QRadioButton* radio(const char* name) { return w->controls().radio(QString::fromLatin1(name)); }
    QLineEdit* entry() { return w->controls().field("dataEntry"); }

    // Opens the window and chooses parameter, unit and mode as a user would.
    void choose(Parameter parameter, bool celsius, const char* mode)
    {
        w = Kit::open<BubbleDewPoint>();
        activate(w);
        if (celsius)
            click(radio("Celsius"));
        if (parameter == Temperature)
            click(radio("RadioButtonTh"));
        if (parameter == Pressure)
            click(radio("RadioButtonPh"));
        if (mode)
            click(radio(mode));
    }

    // Clicks calculate and waits until the calculation has ended.
    void calculate()
    {
        QPushButton* button = w->controls().button("calculate");
        click(button);
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 30000);
    }

    int passesShown()
    {
        const QString text = Kit::fullText(label("ResultText"));
        if (!text.startsWith(QStringLiteral("Solution after ")) || !text.endsWith(Sentence))
            return -1;
        return text.mid(15, text.size() - 15 - Sentence.size()).toInt();
    }

    void verifyAllResultsEmptyBut(const QString& answer)
    {
        QCOMPARE(Kit::fullText(label("Answer")), answer);
        for (const char* name : ResultLabels)
            if (QByteArray(name) != "Answer")
                QVERIFY2(Kit::fullText(label(name)).isEmpty(), name);
    }

    // The coexisting phases on show: liquid and vapour volumes either side
    // of the critical volume, densities from the volumes, equal fugacities.
    void verifyCoexistingColumns(double fugacityTolerance)
    {
        const double VL = number(label("MolarV1"));
        const double VV = number(label("MolarV2"));
        QVERIFY2(VL > 0 && VL < 55.948075 && VV > 55.948075, qPrintable(Kit::fullText(label("MolarV1")) + " " + Kit::fullText(label("MolarV2"))));
        QCOMPARE(Kit::fullText(label("Dens1")), Kit::numberText(18.01528 / VL));
        QCOMPARE(Kit::fullText(label("Dens2")), Kit::numberText(18.01528 / VV));
        const double fL = number(label("Fuga1"));
        const double fV = number(label("Fuga2"));
        QVERIFY2(fL > 0 && near(fL, fV, fugacityTolerance), qPrintable(Kit::fullText(label("Fuga1")) + " " + Kit::fullText(label("Fuga2"))));
    }

private slots:
    void cleanup() { closeAllWindows(); }

    void layout_matchesItsTable_andHeightIsResizable()
    {
        w = Kit::open<BubbleDewPoint>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Bubble-Dew point"));
        QCOMPARE(contentSize(w), QSize(BubbleDewPoint::design.width, BubbleDewPoint::design.height));
        const QString mismatch = layoutMismatch(w, BubbleDewPoint::controlTable());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));

        const int bar = w->menuBar()->sizeHint().height();
        w->resize(635, 925 + bar);
        QCOMPARE(contentSize(w), QSize(635, 925));
        w->resize(900, 2000);
        QCOMPARE(contentSize(w), QSize(635, 925));
        w->resize(635, 100);
        QCOMPARE(contentSize(w), QSize(635, 400));
        QCOMPARE(label("Answer")->geometry().topLeft(), QPoint(270, 310));   // controls stay put
    }

    void opening_showsTheDesignState_andActivationWritesUnits()
    {
        choose(None, false, nullptr);
        for (const char* name : {"RadioButtonTh", "RadioButtonPh", "Vapour", "Liquid", "Celsius"})
            QVERIFY2(!radio(name)->isChecked(), name);
        QVERIFY(radio("Kelvin")->isChecked());
        QVERIFY(!w->controls().canvas("CanvasLiquid")->isVisible());
        QVERIFY(!w->controls().canvas("CanvasVapour")->isVisible());
        QVERIFY(!w->controls().canvas("CanvasLiquid")->pixmap().isNull());
        QVERIFY(!w->controls().canvas("CanvasVapour")->pixmap().isNull());
        QCOMPARE(frameColour(w, "Rectangle1"), QStringLiteral("#FFFFFF"));
        QCOMPARE(frameColour(w, "Rectangle2"), QStringLiteral("#FFFFFF"));
        verifyAllResultsEmptyBut(QString());
        QCOMPARE(Kit::fullText(label("parameter1")), QStringLiteral("parameter"));
        QCOMPARE(Kit::fullText(label("Unit2")), QStringLiteral("unit"));
        QCOMPARE(Kit::fullText(label("StaticText5")), QStringLiteral("cm\u00B3/mol"));
        QCOMPARE(Kit::fullText(label("StaticText7")), QStringLiteral("g/cm\u00B3"));
        QCOMPARE(Kit::textColour(label("ResultText")), QStringLiteral("#ff0000"));
        QCOMPARE(Kit::textColour(label("warning")), QStringLiteral("#ff0000"));
    }

    void parameterButtons_setCaptionsAndUnits_andEmptyTheEntry()
    {
        choose(None, true, nullptr);
        type(entry(), "5");
        click(radio("RadioButtonTh"));
        QVERIFY(entry()->text().isEmpty());
        QCOMPARE(Kit::fullText(label("parameter1")), QStringLiteral("Temperature"));
        QCOMPARE(Kit::fullText(label("unit1")), Celsius);
        QCOMPARE(Kit::fullText(label("Parameter2")), QStringLiteral("Homogenization Pressure"));
        QCOMPARE(Kit::fullText(label("Unit2")), QStringLiteral("MPa"));
        type(entry(), "5");
        click(radio("RadioButtonPh"));
        QVERIFY(entry()->text().isEmpty());
        QCOMPARE(Kit::fullText(label("parameter1")), QStringLiteral("Pressure"));
        QCOMPARE(Kit::fullText(label("unit1")), QStringLiteral("MPa"));
        QCOMPARE(Kit::fullText(label("Parameter2")), QStringLiteral("Homogenization Temperature"));
        QCOMPARE(Kit::fullText(label("Unit2")), Celsius);
        click(radio("Kelvin"));
        QCOMPARE(Kit::fullText(label("Unit2")), QStringLiteral("Kelvin"));
    }

    void validation_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("mode");
        QTest::newRow("empty") << "" << false << "Liquid";
        QTest::newRow("zero") << "0" << false << "Vapour";
        QTest::newRow("zero Celsius") << "0" << true << "Liquid";
        QTest::newRow("negative") << "-5" << false << "Liquid";
        QTest::newRow("word") << "hot" << false << "Vapour";
        QTest::newRow("no mode") << "373.15" << false << "";
    }
    void validation()
    {
        QFETCH(QString, entry);
        QFETCH(bool, celsius);
        QFETCH(QString, mode);
        // A shown result first, so that the emptying is seen.
        choose(Temperature, celsius, "Liquid");
        type(this->entry(), celsius ? "100" : "373.15");
        calculate();
        QVERIFY(!Kit::fullText(label("Answer")).isEmpty());
        if (mode.isEmpty())
            click(w->controls().button("Clear"));
        else
            click(radio(qPrintable(mode)));
        type(this->entry(), entry);
        calculate();
        QCOMPARE(Kit::fullText(label("warning")), Validation);
        verifyAllResultsEmptyBut(QString());
    }

    void bubblePoint_fromTemperature_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("kelvin");
        QTest::newRow("373.15 K liquid") << "373.15" << false << "Liquid" << 373.15;
        QTest::newRow("373.15 K vapour") << "373.15" << false << "Vapour" << 373.15;
        QTest::newRow("100 C liquid") << "100" << true << "Liquid" << 373.15;
        QTest::newRow("100 C vapour") << "100" << true << "Vapour" << 373.15;
        QTest::newRow("300 K liquid") << "300" << false << "Liquid" << 300.0;
        QTest::newRow("600 K vapour") << "600" << false << "Vapour" << 600.0;
        QTest::newRow("350 C liquid") << "350" << true << "Liquid" << 623.15;
        QTest::newRow("646 K vapour") << "646" << false << "Vapour" << 646.0;
        QTest::newRow("646.7817 K liquid") << "646.7817" << false << "Liquid" << 646.7817;
        QTest::newRow("647 K liquid") << "647" << false << "Liquid" << 647.0;
    }
    void bubblePoint_fromTemperature()
    {
        QFETCH(QString, entry);
        QFETCH(bool, celsius);
        QFETCH(QString, mode);
        QFETCH(double, kelvin);
        choose(Temperature, celsius, qPrintable(mode));
        type(this->entry(), entry);
        pressReturn(w);
        QTRY_VERIFY(w->controls().button("calculate")->isEnabled());

        const double P = number(label("Answer"));
        QVERIFY2(near(P, Globals::SaturationP(kelvin), 2e-3), qPrintable(Kit::fullText(label("Answer"))));
        const std::int64_t m = mode == QStringLiteral("Liquid") ? 0 : 1;
        QVERIFY(std::abs(Globals::Function_LV(m, kelvin, P)) < 1e-9 * P);
        verifyCoexistingColumns(1e-9);
        QCOMPARE(Kit::fullText(label("Tensions")), Kit::numberText(Globals::Haar_SurfaceTension(kelvin)));

        // The pass shown is the one in which the search from the window's
        // first guesses converged.
        const double a = Globals::SaturationP(kelvin);
        const Globals::CoexistenceResult direct =
            Globals::SeekCoexistence(m, Globals::Sought::Pressure, kelvin, 0.0, a, 0.999 * a);
        QVERIFY(direct.converged);
        QCOMPARE(passesShown(), int(direct.pass));
        QVERIFY(direct.pass > 0);
        QVERIFY(Kit::fullText(label("warning")).isEmpty());
    }

    void dewPoint_fromPressure_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("mode");
        QTest::newRow("0.101325 MPa vapour K") << "0.101325" << false << "Vapour";
        QTest::newRow("0.101325 MPa vapour C") << "0.101325" << true << "Vapour";
        QTest::newRow("0.101325 MPa liquid C") << "0.101325" << true << "Liquid";
        QTest::newRow("10 MPa vapour K") << "10" << false << "Vapour";
        QTest::newRow("0.001 MPa liquid K") << "0.001" << false << "Liquid";
        QTest::newRow("22 MPa vapour K") << "22" << false << "Vapour";
    }
    void dewPoint_fromPressure()
    {
        QFETCH(QString, entry);
        QFETCH(bool, celsius);
        QFETCH(QString, mode);
        choose(Pressure, celsius, qPrintable(mode));
        type(this->entry(), entry);
        calculate();

        const double P = Kit::readNumber(entry);
        const double T = number(label("Answer")) + (celsius ? 273.15 : 0.0);
        QVERIFY2(std::abs(T - Globals::SaturationT(P)) < 0.1, qPrintable(Kit::fullText(label("Answer"))));
        const std::int64_t m = mode == QStringLiteral("Liquid") ? 0 : 1;
        QVERIFY(std::abs(Globals::Function_LV(m, T, P)) < 1e-8 * P);
        verifyCoexistingColumns(1e-8);
        QCOMPARE(Kit::fullText(label("Unit2")), celsius ? Celsius : QStringLiteral("Kelvin"));
        QVERIFY(passesShown() > 0);
        // The surface tension is that of the homogenization temperature found.
        QVERIFY(near(number(label("Tensions")), Globals::Haar_SurfaceTension(T), 1e-9));
    }

    void nearCritical_isShownWithoutIteration_data()
    {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("T");
        QTest::addColumn<double>("P");
        // The equation's own critical point.
        const double Tc = Procedures::CriticalTemperature, Pc = Procedures::CriticalPressure;
        const QString pc = Kit::numberText(Pc), tc = Kit::numberText(Tc);
        QTest::newRow("647.126 K") << int(Temperature) << "647.126" << false << pc << 647.126 << Pc;
        QTest::newRow("647.1251 K") << int(Temperature) << "647.1251" << false << pc << 647.1251 << Pc;
        QTest::newRow("373.976 C") << int(Temperature) << "373.976" << true << pc << 647.126 << Pc;
        QTest::newRow("22.055 MPa in K") << int(Pressure) << "22.055" << false << tc << Tc << 22.055;
        QTest::newRow("22.055 MPa in C") << int(Pressure) << "22.055" << true << Kit::numberText(Tc - 273.15) << Tc << 22.055;
        QTest::newRow("22.054 MPa") << int(Pressure) << "22.054" << false << tc << Tc << 22.054;
        QTest::newRow("22.0559 MPa") << int(Pressure) << "22.0559" << false << tc << Tc << 22.0559;
    }
    void nearCritical_isShownWithoutIteration()
    {
        QFETCH(int, parameter);
        QFETCH(QString, entry);
        QFETCH(bool, celsius);
        QFETCH(QString, answer);
        QFETCH(double, T);
        QFETCH(double, P);
        choose(Parameter(parameter), celsius, "Liquid");
        type(this->entry(), entry);
        calculate();
        QCOMPARE(Kit::fullText(label("Answer")), answer);
        QCOMPARE(passesShown(), 0);
        QCOMPARE(Kit::fullText(label("MolarV1")), Kit::fullText(label("MolarV2")));
        QCOMPARE(Kit::fullText(label("Fuga1")), Kit::fullText(label("Fuga2")));
        const double V = number(label("MolarV1"));
        QVERIFY(V > 0);
        // The state is the equation of state's at (T, P).
        QVERIFY(near(Globals::Haar_Pressure(T, V), P, 1e-6));
        QCOMPARE(Kit::fullText(label("Fuga1")), Kit::numberText(Globals::Haar_Fugacity(T, P, V)));
        QCOMPARE(Kit::fullText(label("Dens1")), Kit::numberText(18.01528 / V));
        QCOMPARE(Kit::fullText(label("Tensions")), Kit::numberText(Globals::Haar_SurfaceTension(T)));
        QCOMPARE(frameColour(w, "Rectangle1"), QStringLiteral("#FF0000"));
    }

    void noSolution_data()
    {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("why");   // the warning beside "no solution"
        const QString aboveT = QStringLiteral("above the critical temperature (647.127 K, 373.977 \u00B0C): one phase");
        const QString aboveP = QStringLiteral("above the critical pressure (22.054 MPa): one phase");
        QTest::newRow("250 K, below the saturation curve") << int(Temperature) << "250" << "Liquid" << QString();
        QTest::newRow("647.2 K, above the critical point") << int(Temperature) << "647.2" << "Vapour" << aboveT;
        QTest::newRow("647.127 K") << int(Temperature) << "647.127" << "Liquid" << QString();
        QTest::newRow("22.06 MPa") << int(Pressure) << "22.06" << "Liquid" << aboveP;
        QTest::newRow("22.056 MPa") << int(Pressure) << "22.056" << "Vapour" << aboveP;
        QTest::newRow("no parameter chosen") << int(None) << "373.15" << "Liquid" << QString();
        // Below the triple point neither the search nor the direct solution
        // finds a coexistence point.
        QTest::newRow("0.0005 MPa, below the triple point") << int(Pressure) << "0.0005" << "Vapour" << QString();
    }
    void noSolution()
    {
        QFETCH(int, parameter);
        QFETCH(QString, entry);
        QFETCH(QString, mode);
        QFETCH(QString, why);
        choose(Parameter(parameter), false, qPrintable(mode));
        // A shown result first (also without a parameter button, where it
        // can only be a validation message), so that the emptying is seen.
        calculate();
        QCOMPARE(Kit::fullText(label("warning")), Validation);
        type(this->entry(), entry);
        calculate();
        verifyAllResultsEmptyBut(QStringLiteral("no solution"));
        QCOMPARE(Kit::fullText(label("warning")), why);
    }

    // Where the search ends on no coexistence point (no convergence, a
    // failed liquid solve, or fugacities apart: at 646.7817 K in the vapour
    // mode it stops on 30.18 and 70.29 cm3/mol with fugacities 0.8 % apart),
    // the window shows the direct solution of the phase equilibrium, with a
    // sentence that says so in place of the pass count.
    void directSolution_whereTheSearchFindsNone_data()
    {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("celsius");
        QTest::addColumn<QString>("mode");
        QTest::newRow("646.7817 K vapour") << int(Temperature) << "646.7817" << false << "Vapour";
        QTest::newRow("647 K vapour") << int(Temperature) << "647" << false << "Vapour";
        QTest::newRow("647.1 K liquid") << int(Temperature) << "647.1" << false << "Liquid";
        QTest::newRow("647.1 K vapour") << int(Temperature) << "647.1" << false << "Vapour";
        QTest::newRow("373.95 C liquid") << int(Temperature) << "373.95" << true << "Liquid";
        QTest::newRow("22.04 MPa liquid") << int(Pressure) << "22.04" << false << "Liquid";
        QTest::newRow("22.05 MPa liquid") << int(Pressure) << "22.05" << false << "Liquid";
        QTest::newRow("22.0535 MPa vapour in C") << int(Pressure) << "22.0535" << true << "Vapour";
    }
    void directSolution_whereTheSearchFindsNone()
    {
        QFETCH(int, parameter);
        QFETCH(QString, entry);
        QFETCH(bool, celsius);
        QFETCH(QString, mode);
        choose(Parameter(parameter), celsius, qPrintable(mode));
        type(this->entry(), entry);
        calculate();

        const double x = Kit::readNumber(entry);
        const Globals::Coexistence c = parameter == Temperature
            ? Globals::LiquidVapourAt(celsius ? x + 273.15 : x)
            : Globals::LiquidVapourAtPressure(x);
        QVERIFY(c.found);
        if (parameter == Temperature)
            QCOMPARE(Kit::fullText(label("Answer")), Kit::numberText(c.P));
        else
            QCOMPARE(Kit::fullText(label("Answer")), Kit::numberText(celsius ? c.T - 273.15 : c.T));
        QCOMPARE(Kit::fullText(label("MolarV1")), Kit::numberText(c.VLiquid));
        QCOMPARE(Kit::fullText(label("MolarV2")), Kit::numberText(c.VVapour));
        QCOMPARE(Kit::fullText(label("Dens1")), Kit::numberText(18.01528 / c.VLiquid));
        QCOMPARE(Kit::fullText(label("Dens2")), Kit::numberText(18.01528 / c.VVapour));
        const double fL = number(label("Fuga1"));
        QCOMPARE(Kit::fullText(label("Fuga1")), Kit::numberText(Globals::Haar_Fugacity(c.T, c.P, c.VLiquid)));
        QVERIFY2(fL > 0 && near(fL, number(label("Fuga2")), 1e-9), qPrintable(label("Fuga2")->text()));
        QCOMPARE(Kit::fullText(label("Tensions")), Kit::numberText(Globals::Haar_SurfaceTension(c.T)));
        QCOMPARE(label("ResultText")->text(), QStringLiteral("Direct solution of the phase equilibrium, phase within red rectangle "
                                                             "illustrate homogenization conditions, whereas the other phase is "
                                                             "coexistent and disappears at the moment of homogenization"));
        const bool liquid = mode == QStringLiteral("Liquid");
        QCOMPARE(frameColour(w, "Rectangle1"), liquid ? QStringLiteral("#FF0000") : QStringLiteral("#FFFFFF"));
        QCOMPARE(frameColour(w, "Rectangle2"), liquid ? QStringLiteral("#FFFFFF") : QStringLiteral("#FF0000"));
        QVERIFY(label("warning")->text().isEmpty());
    }

    void unitClick_convertsAShownTemperature_once()
    {
        choose(Pressure, false, "Vapour");
        type(entry(), "1");
        calculate();
        const QString kelvin = Kit::fullText(label("Answer"));
        const double T = Kit::readNumber(kelvin);
        QVERIFY(T > 450 && T < 460);
        const QString volume = Kit::fullText(label("MolarV2"));

        click(radio("Celsius"));
        QCOMPARE(Kit::fullText(label("Unit2")), Celsius);
        QCOMPARE(Kit::fullText(label("Answer")), Kit::numberText(T - 273.15));
        QCOMPARE(Kit::fullText(label("MolarV2")), volume);
        QCOMPARE(entry()->text(), QStringLiteral("1"));
        click(radio("Celsius"));   // already selected: nothing to convert
        QCOMPARE(Kit::fullText(label("Answer")), Kit::numberText(T - 273.15));
        click(radio("Kelvin"));
        QCOMPARE(Kit::fullText(label("Unit2")), QStringLiteral("Kelvin"));
        QVERIFY(near(number(label("Answer")), T, 1e-12));
        QCOMPARE(frameColour(w, "Rectangle2"), QStringLiteral("#FF0000"));

        // A "no solution" reads 0 and is emptied by the conversion.
        type(entry(), "30");
        calculate();
        QCOMPARE(Kit::fullText(label("Answer")), QStringLiteral("no solution"));
        click(radio("Celsius"));
        QVERIFY(Kit::fullText(label("Answer")).isEmpty());
    }

    void unitClick_withTemperatureGiven_convertsEntryAndEmptiesResults()
    {
        choose(Temperature, false, "Liquid");
        type(entry(), "400");
        calculate();
        QVERIFY(!Kit::fullText(label("Answer")).isEmpty());
        click(radio("Celsius"));
        QCOMPARE(Kit::fullText(label("unit1")), Celsius);
        QCOMPARE(entry()->text(), QStringLiteral("126.85"));
        verifyAllResultsEmptyBut(QString());
        QCOMPARE(Kit::fullText(label("Unit2")), QStringLiteral("MPa"));
    }

    void framesAndPictures_followTheMode()
    {
        choose(Temperature, false, "Liquid");
        QVERIFY(w->controls().canvas("CanvasLiquid")->isVisible());
        QVERIFY(!w->controls().canvas("CanvasVapour")->isVisible());
        type(entry(), "450");
        calculate();
        QCOMPARE(frameColour(w, "Rectangle1"), QStringLiteral("#FF0000"));
        QCOMPARE(frameColour(w, "Rectangle2"), QStringLiteral("#FFFFFF"));
        const QString answer = Kit::fullText(label("Answer"));
        const QString tension = Kit::fullText(label("Tensions"));

        click(radio("Vapour"));
        QVERIFY(w->controls().canvas("CanvasVapour")->isVisible());
        QVERIFY(!w->controls().canvas("CanvasLiquid")->isVisible());
        QCOMPARE(frameColour(w, "Rectangle1"), QStringLiteral("#FFFFFF"));
        QCOMPARE(frameColour(w, "Rectangle2"), QStringLiteral("#FFFFFF"));
        for (const char* name : ColumnLabels)
            QVERIFY2(Kit::fullText(label(name)).isEmpty(), name);
        QVERIFY(Kit::fullText(label("ResultText")).isEmpty());
        QCOMPARE(Kit::fullText(label("Answer")), answer);
        QCOMPARE(Kit::fullText(label("Tensions")), tension);

        calculate();
        QCOMPARE(frameColour(w, "Rectangle1"), QStringLiteral("#FFFFFF"));
        QCOMPARE(frameColour(w, "Rectangle2"), QStringLiteral("#FF0000"));
        QVERIFY(near(number(label("Answer")), Kit::readNumber(answer), 1e-9));   // same coexistence point

        type(entry(), "451");   // a changed entry ends the red frame and the results
        QCOMPARE(frameColour(w, "Rectangle2"), QStringLiteral("#FFFFFF"));
        verifyAllResultsEmptyBut(QString());

        calculate();
        click(w->controls().button("Clear"));
        QVERIFY(!radio("Liquid")->isChecked() && !radio("Vapour")->isChecked());
        QVERIFY(radio("RadioButtonTh")->isChecked());
        QVERIFY(!w->controls().canvas("CanvasVapour")->isVisible());
        QVERIFY(entry()->text().isEmpty());
        verifyAllResultsEmptyBut(QString());
        QCOMPARE(frameColour(w, "Rectangle2"), QStringLiteral("#FFFFFF"));
    }

    // The search runs off the user-interface thread: calculate is disabled
    // and the cursor busy until it ends; a result whose inputs changed
    // meanwhile is dropped; closing the window mid-search is safe.
    void search_busyState_staleResults_andClosing()
    {
        choose(Temperature, false, "Liquid");
        QPushButton* button = w->controls().button("calculate");
        type(entry(), "400");
        click(button);
        QVERIFY(!button->isEnabled());
        QCOMPARE(w->content()->cursor().shape(), Qt::BusyCursor);
        type(entry(), "401");
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 30000);
        QCOMPARE(w->content()->cursor().shape(), Qt::ArrowCursor);
        verifyAllResultsEmptyBut(QString());
        QCOMPARE(frameColour(w, "Rectangle1"), QStringLiteral("#FFFFFF"));

        click(button);
        click(radio("Vapour"));   // a new mode: the liquid result must not appear
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 30000);
        QVERIFY(Kit::fullText(label("ResultText")).isEmpty());
        QCOMPARE(frameColour(w, "Rectangle1"), QStringLiteral("#FFFFFF"));

        // A long search (1001 passes without convergence) is stopped when
        // its window closes.
        type(entry(), "647.05");
        click(button);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Kit::existing<BubbleDewPoint>());
        QTRY_COMPARE_WITH_TIMEOUT(CoexistenceRunner::pending(), 0, 30000);

        choose(Temperature, false, "Liquid");
        type(entry(), "401");
        calculate();
        QVERIFY(near(number(label("Answer")), Globals::SaturationP(401.0), 2e-3));
    }
};

int main(int argc, char** argv)
{
    App app(argc, argv);
    BubbleDewPointTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bubble_dew_point_test.moc"
