// The pictures on the windows' canvases: every one a canvas names is there,
// loads and fits its canvas; the formulas share one legible font size, carry
// their formula in words, and have the right signs.  Runs at a device pixel
// ratio of 2, so that it also shows the pictures are drawn for it.
#include "BubbleDewPoint.h"
#include "FugacityWindow.h"
#include "Isochore.h"
#include "LiquidVapourEq.h"
#include "MathAnal.h"
#include "MathAnalT.h"
#include "Pictures.h"
#include "PressuresWindow.h"
#include "Selection.h"
#include "Start.h"
#include "TemperatureWindow.h"
#include "Thermo1.h"
#include "Thermo2.h"
#include "Thermo3.h"
#include "VolumeWindow.h"
#include "WindowTestSupport.h"

#include <QFile>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

namespace {

struct WindowTable {
    const char* window;
    Kit::ControlTable (*table)();
};

const WindowTable windowTables[] = {
    {"Start", Start::controlTable},
    {"Selection", Selection::controlTable},
    {"PressuresWindow", PressuresWindow::controlTable},
    {"VolumeWindow", VolumeWindow::controlTable},
    {"MathAnal", MathAnal::controlTable},
    {"TemperatureWindow", TemperatureWindow::controlTable},
    {"MathAnalT", MathAnalT::controlTable},
    {"Isochore", Isochore::controlTable},
    {"FugacityWindow", FugacityWindow::controlTable},
    {"Thermo1", Thermo1::controlTable},
    {"Thermo2", Thermo2::controlTable},
    {"Thermo3", Thermo3::controlTable},
    {"BubbleDewPoint", BubbleDewPoint::controlTable},
    {"LiquidVapourEq", LiquidVapourEq::controlTable},
};

struct Canvas {
    QString where;     // window and canvas, for messages
    QString picture;
    QSize size;
};

QList<Canvas> allCanvases()
{
    QList<Canvas> out;
    for (const WindowTable& w : windowTables)
        for (const Kit::Control& c : w.table())
            if (c.kind == Kit::Kind::Canvas)
                out.append({QStringLiteral("%1 %2").arg(QLatin1String(w.window), QLatin1String(c.name)),
                            QString::fromUtf8(c.text), QSize(c.width, c.height)});
    return out;
}

QString fileText(const QString& picture)
{
    QFile in(Pictures::path(picture));
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

// The TeX a formula picture was typeset from; empty for a drawing.
QString texOf(const QString& picture)
{
    static const QRegularExpression desc(QStringLiteral("<desc>TeX: (.*)</desc>"));
    QString tex = desc.match(fileText(picture)).captured(1);
    return tex.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void everyCanvasPicture_existsLoadsAndFitsItsCanvas()
    {
        QSet<QString> named;
        for (const Canvas& c : allCanvases()) {
            const QByteArray where = c.where.toUtf8() + " " + c.picture.toUtf8();
            named.insert(c.picture);
            const QString file = Pictures::path(c.picture);
            QVERIFY2(!file.isEmpty(), where);
            QSvgRenderer renderer(file);
            QVERIFY2(renderer.isValid(), where);
            const QSize natural = renderer.defaultSize();
            QVERIFY2(!natural.isEmpty(), where);
            QVERIFY2(natural.width() <= c.size.width() && natural.height() <= c.size.height(),
                     where + QByteArray(" natural size ") + QByteArray::number(natural.width()) + "x"
                         + QByteArray::number(natural.height()));

            const QPixmap* drawn = Pictures::get(c.picture);
            QVERIFY2(drawn && !drawn->isNull(), where);
            QCOMPARE(drawn->deviceIndependentSize(), QSizeF(natural));
            QCOMPARE(drawn->devicePixelRatio(), 2.0);
            QCOMPARE(drawn->size(), natural * 2);
        }
        // Twenty-two pictures under their traditional names.
        QCOMPARE(named.size(), 22);
        for (const char* name : {"Logo10.jpg", "Liquid2.jpg", "Vapour2.jpg", "helmholtz.JPG", "Cp3.JPG", "visc2.JPG"})
            QVERIFY2(named.contains(QString::fromLatin1(name)), name);
    }

    void formulaPictures_shareOneLegibleSize_andSayTheirFormulaInWords()
    {
        QSet<QString> formulas;
        for (const Canvas& c : allCanvases())
            if (!texOf(c.picture).isEmpty())
                formulas.insert(c.picture);
        QCOMPARE(formulas.size(), 19);
        qreal fontPx = 0;
        for (const QString& picture : formulas) {
            const QByteArray name = picture.toUtf8();
            // The viewBox is in thousandths of an em: pixels per em is the font size.
            QSvgRenderer renderer(Pictures::path(picture));
            const qreal px = 1000.0 * renderer.defaultSize().width() / renderer.viewBoxF().width();
            const qreal pxHigh = 1000.0 * renderer.defaultSize().height() / renderer.viewBoxF().height();
            QVERIFY2(qAbs(px - pxHigh) < 1e-3, name);
            QVERIFY2(px >= 12 - 1e-3, name);
            if (fontPx == 0)
                fontPx = px;
            QVERIFY2(qAbs(px - fontPx) < 1e-3, name);
            QVERIFY2(Pictures::description(picture).size() > 10, name);
        }
    }

    void formulaPictures_haveTheRightSigns_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("tex");
        QTest::newRow("pressure") << "pressure.JPG" << R"(P = -\left(\frac{\partial A}{\partial V}\right)_{\!T})";
        QTest::newRow("entropy") << "entropy.JPG" << R"(S = -\left(\frac{\partial A}{\partial T}\right)_{\!V})";
        QTest::newRow("Cv") << "Cv.JPG" << R"(C_V = -T\left(\frac{\partial^2 A}{\partial T^2}\right)_{\!V})";
        QTest::newRow("Cp1") << "Cp1.JPG" << R"(C_P = C_V - T\,\frac{(\partial P/\partial T)_V^2}{(\partial P/\partial V)_T})";
        QTest::newRow("Cp2") << "Cp2.JPG" << R"(\left(\frac{\partial P}{\partial T}\right)_{\!V} = -\frac{\partial^2 A}{\partial V\,\partial T})";
        QTest::newRow("Cp3") << "Cp3.JPG" << R"(\left(\frac{\partial P}{\partial V}\right)_{\!T} = -\frac{\partial^2 A}{\partial V^2})";
        QTest::newRow("fuga1") << "fuga1.JPG" << R"(\ln\varphi = (A - A^{\mathrm{id}})/RT + Z - 1 - \ln Z)";
        QTest::newRow("visc2: 10^-6") << "visc2.JPG" << R"(10^{-6}\,\mathrm{Pa{\cdot}s})";
    }
    void formulaPictures_haveTheRightSigns()
    {
        QFETCH(QString, picture);
        QFETCH(QString, tex);
        QVERIFY2(texOf(picture).contains(tex), qPrintable(texOf(picture)));
    }

    void canvases_showTheirPictureAndDescribeIt()
    {
        Thermo2* w = Kit::open<Thermo2>();
        QLabel* canvas = w->controls().canvas(QStringLiteral("CanvasCp3"));
        QVERIFY(!canvas->pixmap().isNull());
        QCOMPARE(canvas->pixmap().deviceIndependentSize(), QSizeF(Pictures::get(QStringLiteral("Cp3.JPG"))->deviceIndependentSize()));
        QCOMPARE(canvas->accessibleDescription(), Pictures::description(QStringLiteral("Cp3.JPG")));
        QVERIFY(canvas->accessibleDescription().contains(QStringLiteral("equals minus the second partial derivative")));
        TestKit::closeAllWindows();
    }

    void missingPicture_givesNothing()
    {
        QVERIFY(Pictures::get(QStringLiteral("no-such-picture.JPG")) == nullptr);
        QVERIFY(Pictures::path(QStringLiteral("no-such-picture.JPG")).isEmpty());
        QVERIFY(Pictures::description(QStringLiteral("no-such-picture.JPG")).isEmpty());
        QVERIFY(Pictures::get(QString()) == nullptr);
    }
};

int main(int argc, char** argv)
{
    // As on a display of twice the pixel density.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    PicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pictures_test.moc"
