// Pictures shown on the windows' canvases.  Windows ask for a picture by its
// traditional file name ("helmholtz.JPG", "Logo10.jpg"); it is read from the
// vector file of the same base name ("helmholtz.svg") beside the program (or
// in its resources/ folder, or share/varnel-diz of the prefix it is installed
// into), or failing that from a file of the very name
// asked for.  A picture is drawn the first time it is asked for, at its
// natural size and the screens' highest pixel ratio, and kept for the rest of
// the run.  A picture that cannot be read is asked for again on the next
// request; meanwhile its canvas stays blank.
#pragma once

#include <QString>
#include <QStringList>

class QPixmap;

namespace Pictures {

// The drawn picture, or null when its file cannot be read.
const QPixmap* get(const QString& fileName);

// The picture in words (its title), for assistive technology; empty when it
// has none or cannot be read.
QString description(const QString& fileName);

// The file a picture is read from, or empty when there is none.
QString path(const QString& fileName);

// Folders searched for picture files, in order.
QStringList folders();

} // namespace Pictures
