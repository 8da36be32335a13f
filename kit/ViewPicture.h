// A picture of what a graphics view (a chart) shows, saved as PNG or SVG.
#pragma once

#include <QString>

class QGraphicsView;

namespace Kit {

// Draws the scene as the view shows it, as vectors onto the picture (sharp
// at any scale), at twice its size on screen, and writes it whole to
// `path`: SVG where the name ends in .svg, PNG otherwise.  A change just
// made is laid out first.  False with the reason in `error` on failure.
bool saveViewPicture(QGraphicsView* view, const QString& path, const QString& title, QString* error = nullptr);

} // namespace Kit
