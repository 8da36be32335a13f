// Draws the pictures the windows show (formulas, logo, phase drawings) and
// writes them as JPEG files into the folder given as the only argument.
// Run at build time, so the pictures are made from this source, not kept as
// binaries.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

struct Formula {
    const char* file;
    int width;
    int height;
    const char* text;   // lines separated by '\n'
    int pixelSize;
};

// Formulas in the notation of the Helmholtz function: A(T, V) = Abase + Ares + Aid.
const Formula formulas[] = {
    {"helmholtz.JPG", 384, 24, "A(\u03C1,T) = A\u0062\u0061\u0073\u0065(\u03C1,T) + A\u0072\u0065\u0073(\u03C1,T) + A\u1D62\u1D48(T)", 16},
    {"pressure.JPG", 78, 41, "P = \u2212(\u2202A/\u2202V)\u209C", 13},
    {"fuga1.JPG", 242, 24, "ln \u03C6 = (A \u2212 A\u1D62\u1D48)/RT + Z \u2212 1 \u2212 ln Z", 14},
    {"fuga2.JPG", 105, 41, "\u03C6 = f / P", 16},
    {"fuga3.JPG", 70, 41, "Z = PV/RT", 12},
    {"fuga4.JPG", 98, 47, "f = P\u00B7e^(ln \u03C6)", 13},
    {"energy.JPG", 100, 18, "U = A + TS", 13},
    {"enthalpy.JPG", 83, 41, "H = U + PV", 14},
    {"entropy.JPG", 71, 40, "S = \u2212(\u2202A/\u2202T)\u1D65", 12},
    {"gibbs.JPG", 83, 41, "G = A + PV", 14},
    {"Cv.JPG", 103, 39, "C\u1D65 = \u2212T(\u2202\u00B2A/\u2202T\u00B2)\u1D65", 11},
    {"Cp1.JPG", 170, 42, "C\u209A = C\u1D65 + T(\u2202P/\u2202T)\u1D65\u00B2 / (\u2212\u2202P/\u2202V)\u209C", 11},
    {"Cp2.JPG", 139, 44, "(\u2202P/\u2202T)\u1D65 = \u2212\u2202\u00B2A/\u2202V\u2202T", 11},
    {"Cp3.JPG", 103, 42, "(\u2202P/\u2202V)\u209C = \u2202\u00B2A/\u2202V\u00B2", 10},
    {"diel.JPG", 320, 78, "\u03B5 = 1 + (k\u2081/t)r + (k\u2082/t + k\u2083 + k\u2084t)r\u00B2\n+ (k\u2085/t + k\u2086t + k\u2087t\u00B2)r\u00B3\n+ (k\u2088/t\u00B2 + k\u2089/t + k\u2081\u2080)r\u2074", 15},
    {"sound.JPG", 95, 58, "w\u00B2 = (C\u209A/C\u1D65)\n\u00B7(\u2202P/\u2202\u03C1)\u209C", 14},
    {"joule.JPG", 82, 45, "\u03BC = (\u2202T/\u2202P)\u2095", 14},
    {"visc1.JPG", 361, 65, "\u03B7 = \u03B7\u2080(T) \u00B7 exp[\u03C1\u0304 \u03A3\u1D62\u2C7C B\u1D62\u2C7C (1/T\u0304 \u2212 1)\u2071 (\u03C1\u0304 \u2212 1)\u02B2]", 16},
    {"visc2.JPG", 246, 58, "\u03B7\u2080(T) = 10\u207B\u2076 \u221A(T\u0304) / \u03A3\u2096 H\u2096/T\u0304\u1D4F\nT\u0304 = T/647.28 K, \u03C1\u0304 = \u03C1/0.317763", 13},
};

// Makes a white RGB32 canvas. JPEG has no transparency, so the white fill is the background
// wherever nothing is painted.
QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Places the whole text left-aligned and vertically centred in an image of the entry's own size.
// Line breaks in the text start new lines, and word wrap breaks any line wider than the image.
QImage drawFormula(const Formula& f)
{
    QImage image = blank(f.width, f.height);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The family is asked for by name. If it is not installed, Qt picks a substitute, and the
    // pictures come out in that font.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(f.pixelSize);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, QString::fromUtf8(f.text));
    return image;
}

// Draws the logo on a 354×74 canvas: a filled drop on the left, the bold title beside it and a
// smaller line of text under the title.
QImage drawLogo()
{
    QImage image = blank(354, 74);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A water drop beside the program's name.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#1E6FD9"));
    QPainterPath drop;
    // The outline starts at the drop's tip (37,8) and curves down the left side to (14,48).
    drop.moveTo(37, 8);
    drop.cubicTo(37, 8, 14, 38, 14, 48);
    // The rectangle (14,25,46,46) is a circle of radius 23 centred at (37,48). Starting at 180°
    // (the left point, 14,48, where the first curve ended), a 180° sweep runs through the bottom
    // (37,71) to the right point (60,48).
    drop.arcTo(14, 25, 46, 46, 180, 180);
    // Closes the outline with the right side, mirroring the first curve back up to the tip.
    drop.cubicTo(60, 38, 37, 8, 37, 8);
    p.drawPath(drop);
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor("#103E7A"));
    // The title's box starts at x = 74, clear of the drop, which reaches only to x = 60.
    p.drawText(QRect(74, 6, 280, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Hydrana"));
    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(14);
    p.setFont(sub);
    p.setPen(Qt::black);
    p.drawText(QRect(76, 44, 278, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("properties of pure water"));
    return image;
}

// Draws a 118×43 picture: a box on the left and a label on the right. With liquid true the box is
// filled solid; otherwise it is pale with six small dots.
QImage drawPhase(bool liquid)
{
    QImage image = blank(118, 43);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(4, 3, 40, 36);   // the inclusion
    if (liquid) {
        p.setBrush(QColor("#6FA8E8"));
        p.drawRect(4, 3, 40, 36);
    } else {
        p.setBrush(QColor("#E6F0FA"));
        p.drawRect(4, 3, 40, 36);
        p.setBrush(QColor("#B0C4DE"));
        // The dots sit at x = 11, 17, …, 41 and y = 12, 21, 30, 12, 21, 30 (i % 3 picks the row).
        // With radius 2 they stay inside the box, which spans x 4–44 and y 3–39.
        for (int i = 0; i < 6; ++i)
            p.drawEllipse(QPointF(11 + 6 * i, 12 + (i % 3) * 9), 2.0, 2.0);
    }
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::black);
    // The label box begins at x = 50, right of the picture's box, and its text is chosen by the
    // same flag as the fill.
    p.drawText(QRect(50, 3, 66, 36), Qt::AlignLeft | Qt::AlignVCenter, liquid ? QStringLiteral("liquid") : QStringLiteral("vapour"));
    return image;
}

} // namespace

// Exit codes: 2 when no folder is given, 1 when the folder cannot be made or any picture fails to
// save, otherwise 0.
int main(int argc, char** argv)
{
    // Font lookup and text drawing need a gui application object, so it is created before any
    // picture is drawn.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(folder.path()))
        return 1;
    bool ok = true;
    auto save = [&](const QImage& image, const char* file) {
        // The save is evaluated before "&& ok", so a failed picture never stops the later ones
        // from being written; ok only records that something failed. Quality is 95 on a 0–100
        // scale.
        ok = image.save(folder.filePath(QString::fromLatin1(file)), "JPG", 95) && ok;
    };
    for (const Formula& f : formulas)
        save(drawFormula(f), f.file);
    save(drawLogo(), "Logo10.jpg");
    save(drawPhase(true), "Liquid2.jpg");
    save(drawPhase(false), "Vapour2.jpg");
    return ok ? 0 : 1;
}
