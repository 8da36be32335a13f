// Pictures shown on the windows' canvases, read by file name from beside the
// program (or its resources/ folder, or share/varnel-diz of the prefix it is
// installed into) the first time they are asked for and
// kept for the rest of the run.  A picture that cannot be read is asked for
// again on the next request; meanwhile its canvas stays blank.
#pragma once

#include <QString>

class QPixmap;

namespace Pictures {

// The loaded picture, or null when its file cannot be read.
const QPixmap* get(const QString& fileName);

// Folders searched for picture files, in order.
QStringList folders();

} // namespace Pictures
