#include "Help.h"

#include "App.h"
#include "WindowKit.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Help {

QString Table::cell(int row, const QString& column) const
{
    const int c = int(columns.indexOf(column));
    if (row < 0 || row >= rows.size() || c < 0 || c >= rows[row].size())
        return {};
    return rows[row][c];
}

Table readTable(const QString& path)
{
    Table table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')))
            table.notes << line.mid(1).trimmed();
        else if (line.trimmed().isEmpty())
            continue;
        else if (table.columns.isEmpty())
            table.columns = line.split(QLatin1Char(','));
        else
            table.rows << line.split(QLatin1Char(','));
    }
    return table;
}

namespace {

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// A deviation in per cent as the table shows it, with its sign.
QString percent(const QString& value)
{
    if (value.isEmpty())
        return QStringLiteral("\u2014");
    return value.startsWith(QLatin1Char('-')) ? QStringLiteral("\u2212") + value.mid(1) : QStringLiteral("+") + value;
}

QString row(const QStringList& cells, const char* tag = "td")
{
    QString html = QStringLiteral("<tr>");
    for (const QString& c : cells)
        html += QStringLiteral("<%1 align=\"right\">%2</%1>").arg(QLatin1String(tag), c);
    return html + QStringLiteral("</tr>");
}

QString celsius(const QString& kelvin)
{
    const double c = kelvin.toDouble() - 273.15;
    return QString::number(std::abs(c) < 5e-3 ? 0.0 : c, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// The largest deviation of one property over the rows whose pressure lies
// in [low, high] MPa, and how many of those rows have no value.
QString largest(const Table& t, const QString& column, double low, double high)
{
    double worst = 0.0;
    int missing = 0;
    int count = 0;
    for (int r = 0; r < t.rows.size(); ++r) {
        const double p = t.cell(r, QStringLiteral("P_MPa")).toDouble();
        if (p < low || p > high)
            continue;
        ++count;
        const QString d = t.cell(r, column);
        if (d.isEmpty())
            ++missing;
        else
            worst = std::max(worst, std::abs(d.toDouble()));
    }
    QString text = QStringLiteral("%1 %").arg(QString::number(worst, 'g', worst >= 10 ? 3 : 2));
    if (missing)
        text += QStringLiteral(" (no value at %1 of %2 states)").arg(missing).arg(count);
    return text;
}

QString statesTable(const Table& t)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
    html += row({QStringLiteral("T (K)"), QStringLiteral("T (\u00B0C)"), QStringLiteral("P (MPa)"), QStringLiteral("phase"),
                 QStringLiteral("density IAPWS-95 (kg/m\u00B3)"), QStringLiteral("deviation"),
                 QStringLiteral("c<sub>p</sub> IAPWS-95 (kJ/(kg\u00B7K))"), QStringLiteral("deviation"),
                 QStringLiteral("speed of sound IAPWS-95 (m/s)"), QStringLiteral("deviation")},
                "th");
    for (int r = 0; r < t.rows.size(); ++r) {
        auto at = [&](const char* column) { return escaped(t.cell(r, QString::fromLatin1(column))); };
        html += row({at("T_K"), celsius(t.cell(r, QStringLiteral("T_K"))), at("P_MPa"), at("phase"),
                     at("rho_iapws95"), percent(at("rho_dev_pct")), at("cp_iapws95"), percent(at("cp_dev_pct")),
                     at("w_iapws95"), percent(at("w_dev_pct"))});
    }
    return html + QStringLiteral("</table>");
}

QString saturationTable(const Table& t)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
    html += row({QStringLiteral("T (K)"), QStringLiteral("vapour pressure IAPWS-95 (MPa)"),
                 QStringLiteral("deviation of the equation's liquid-vapour equilibrium"),
                 QStringLiteral("deviation of the saturation curve")},
                "th");
    for (int r = 0; r < t.rows.size(); ++r) {
        auto at = [&](const char* column) { return escaped(t.cell(r, QString::fromLatin1(column))); };
        html += row({at("T_K"), at("P_iapws95"), percent(at("P_equation_dev_pct")), percent(at("P_curve_dev_pct"))});
    }
    return html + QStringLiteral("</table>");
}

QString aboutHtml()
{
    return QStringLiteral(
               "<h2>Varnel DIZ</h2>"
               "<p>Software Package Hydrana, version %1</p>"
               "<p>Properties of pure water (H<sub>2</sub>O) from the unified Helmholtz energy function of "
               "Haar, Gallagher and Kell:<br>"
               "L. Haar, J.S. Gallagher, G.S. Kell (1984) NBS/NRC Steam Tables. Hemisphere Publishing Corporation, "
               "Washington DC.</p>"
               "<h3>Correlations beside the equation</h3>"
               "<ul>"
               "<li>Viscosity: the equation of the International Association for the Properties of Steam, without "
               "its critical enhancement term. A. Nagashima (1977) Viscosity of water substance &#8212; new "
               "international formulation and its background. J. Phys. Chem. Ref. Data 6, 1133&#8211;1166.</li>"
               "<li>Static relative dielectric constant: M. Uematsu, E.U. Franck (1980) Static dielectric constant "
               "of water and steam. J. Phys. Chem. Ref. Data 9, 1291&#8211;1306.</li>"
               "<li>Surface tension: the equation of the International Association for the Properties of Steam. "
               "N.B. Vargaftik, B.N. Volkov, L.D. Voljak (1983) International tables of the surface tension of "
               "water. J. Phys. Chem. Ref. Data 12, 817&#8211;820.</li>"
               "<li>Saturation curve (first approaches and the limits shown in the windows): W. Wagner, A. Pru&szlig; "
               "(1993) International equations for the saturation properties of ordinary water substance. Revised "
               "according to the International Temperature Scale of 1990. J. Phys. Chem. Ref. Data 22, "
               "783&#8211;787.</li>"
               "</ul>"
               "<h3>Licence</h3>"
               "<p>MIT licence: free to use, copy, modify and distribute, without warranty. The full text is in the "
               "file LICENSE that comes with the program.</p>")
        .arg(QStringLiteral("%1.%2.%3").arg(App::MajorVersion).arg(App::MinorVersion).arg(App::PatchVersion));
}

QString validityHtml()
{
    const Table states = readTable(StatesFile);
    const Table saturation = readTable(SaturationFile);
    QString html = QStringLiteral(
        "<h2>Range of validity</h2>"
        "<p>Limits: 0 - 1000 \u00B0C (extended 260 - 2500 K), maximum 1500 MPa (extended to 3000 MPa)</p>"
        "<p>The equation of Haar, Gallagher and Kell is valid from 0 to 1000 \u00B0C (273.15 to 1273.15 K) at "
        "pressures up to 1500 MPa. Beyond that, from 260 K up to 2500 K and up to 3000 MPa, the program "
        "extrapolates the equation: its results there are less certain, and farther from measured states the "
        "farther they lie outside the first range.</p>"
        "<p>Outside 260 to 2500 K, above 3000 MPa or below 15 cm³/mol the pressure, molar volume and "
        "temperature windows and the state point give no result of their own: where the equation still has a "
        "value it is shown in the warning colour with the words “extrapolated: outside the range of the "
        "equation”, and the batch tool gives it only with --extrapolate. This holds for the state given and "
        "for the state found alike, so that a temperature solved below 260 K is outside too.</p>"
        "<p>Where its heat capacities depart from IAPWS-95 by more than 1 %: the compressed liquid below about "
        "100 \u00B0C above some 300 MPa (at 25 \u00B0C and 1000 MPa the equation's C<sub>v</sub> and "
        "C<sub>p</sub> are even negative: between 273 and 310 K from 800 to 1480 MPa, all of it above the melting "
        "pressure of ice, where liquid water is metastable; the program gives no C<sub>v</sub>, C<sub>p</sub>, "
        "speed of sound or Joule-Thomson coefficient there), the vapour close to saturation (up to 2 %), and "
        "the supercritical fluid near the critical point (1.6 % at 400 \u00B0C and 25 MPa).</p>"
        "<h2>Phases</h2>"
        "<p>Below the equation's own critical point, 647.12715 K and 22.054233 MPa (60.6909 cm\u00B3/mol, "
        "0.29683 g/cm\u00B3), a closed volume whose molar volume lies between the volumes of the coexisting "
        "liquid and vapour holds both, at their coexistence pressure: the pressure, isochore and state-point "
        "windows give that state (\"liquid + vapour\"), never the equation's single-phase value inside the "
        "region. A root that the temperature or molar volume search finds inside the region, or a liquid where "
        "ice is stable (above the melting curves of ice Ih, III, V, VI and VII, or below the sublimation "
        "curve, of the IAPWS release R14-08), is shown in red with its phase: \"metastable liquid (ice VI "
        "stable)\" and the like. The homogenization temperature of a molar volume is where the equation's "
        "coexisting liquid volume (above the critical volume: the vapour volume) equals it.</p>"
        "<h2>Temperature scale</h2>"
        "<p>The equation's temperatures are on the International Practical Temperature Scale of 1968 "
        "(IPTS-68), on which water boils at 100 \u00B0C at one atmosphere; the equation's vapour pressure at "
        "100 \u00B0C is 0.1013225 MPa. Thermometers and IAPWS-95 are on the International Temperature Scale of "
        "1990 (ITS-90), on which water boils at 99.974 \u00B0C. Settings \u203A \"Temperatures on ITS-90\" "
        "enters and shows every temperature on ITS-90, converted by the published differences "
        "T<sub>90</sub> &#8722; T<sub>68</sub> (Rusby, 1991; &#8722;0.026 K at 100 \u00B0C); every window's "
        "title then says so. The tables below compare the equation and IAPWS-95 at the same physical "
        "temperature.</p>"
        "<h2>Energy scales</h2>"
        "<p>The thermodynamic functions are given on two scales, each fixed by the internal energy and the "
        "entropy at its reference state, so that H = U + PV, A = U &#8722; TS and G = H &#8722; TS hold on both "
        "at every state. Triple-point scale (the steam tables' convention): U = 0 and S = 0 for the liquid at "
        "273.16 K; there A = 0 and H = G = PV = 0.01102 J/mol. 25 \u00B0C scale: H = &#8722;285831.8 J/mol "
        "and S = 69.95 J/(mol\u00B7K) for the liquid at 25 \u00B0C and 0.1 MPa (Robie, Hemingway and "
        "Fisher, 1979); U, A and G there follow from them.</p>"
        "<h2>Deviations from IAPWS-95</h2>"
        "<p>IAPWS-95 is the current international formulation for water: W. Wagner, A. Pru&szlig; (2002) The IAPWS "
        "formulation 1995 for the thermodynamic properties of ordinary water substance for general and scientific "
        "use. J. Phys. Chem. Ref. Data 31, 387&#8211;535. The tables compare this program's results with it on a "
        "grid of states from 25 to 1000 \u00B0C and 0.1 to 1000 MPa, the range where IAPWS-95 rests on "
        "measurements. Each deviation is 100 (this program &#8722; IAPWS-95) / IAPWS-95, in per cent; a dash means "
        "that the program gives no value there. The program's density is its molar volume solved at the "
        "temperature and pressure of the row, in the phase IAPWS-95 gives.</p>");
    html += QStringLiteral("<p>Largest deviations up to 100 MPa: density %1, isobaric heat capacity %2, speed of "
                           "sound %3.<br>Above 100 MPa: density %4, isobaric heat capacity %5, speed of sound %6.</p>")
                .arg(largest(states, QStringLiteral("rho_dev_pct"), 0, 100),
                     largest(states, QStringLiteral("cp_dev_pct"), 0, 100),
                     largest(states, QStringLiteral("w_dev_pct"), 0, 100),
                     largest(states, QStringLiteral("rho_dev_pct"), 100.0001, 1e9),
                     largest(states, QStringLiteral("cp_dev_pct"), 100.0001, 1e9),
                     largest(states, QStringLiteral("w_dev_pct"), 100.0001, 1e9));
    html += QStringLiteral("<h3>Density, isobaric heat capacity and speed of sound</h3>") + statesTable(states);
    html += QStringLiteral("<h3>Vapour pressure</h3>"
                           "<p>The equation's own vapour pressure is where its liquid and vapour have equal "
                           "fugacities, as the bubble-dew point and liquid-vapour windows find it. The saturation "
                           "curve of Wagner and Pru&szlig; (1993) gives the windows their first approaches and "
                           "limits.</p>")
        + saturationTable(saturation);
    QStringList notes = states.notes.mid(1);
    html += QStringLiteral("<p><small>%1</small></p>").arg(escaped(notes.join(QLatin1Char(' '))));
    return html;
}

} // namespace

void addMenu(QMenuBar* bar)
{
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    QAction* about = help->addAction(QStringLiteral("&About Varnel DIZ"));
    about->setObjectName(QStringLiteral("HelpAbout"));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, about, [] { Kit::open<AboutWindow>(); });
    QAction* validity = help->addAction(QStringLiteral("&Validity and accuracy"));
    validity->setObjectName(QStringLiteral("HelpValidity"));
    validity->setShortcut(QKeySequence::HelpContents);
    QObject::connect(validity, &QAction::triggered, validity, [] { Kit::open<ValidityWindow>(); });
}

} // namespace Help

HelpWindow::HelpWindow(const QString& objectName, const QString& title, const QString& html, QSize size)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setOpenLinks(false);
    text_->setHtml(html);
    text_->setAccessibleName(title);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(size);
}

QString HelpWindow::plainText() const
{
    return text_->toPlainText();
}

AboutWindow::AboutWindow()
    : HelpWindow(QStringLiteral("AboutWindow"), QStringLiteral("About Varnel DIZ"), Help::aboutHtml(), {560, 520})
{
}

ValidityWindow::ValidityWindow()
    : HelpWindow(QStringLiteral("ValidityWindow"), QStringLiteral("Validity and accuracy"), Help::validityHtml(),
                 {900, 640})
{
}
