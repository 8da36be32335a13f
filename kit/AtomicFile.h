// Writing a file so that it is either complete or not changed at all.  The
// bytes go to a temporary file beside the target, which takes the target's
// place only when every byte has reached the disk; on any failure (a full
// or read-only disk, a folder of the same name, a limit on file size) the
// temporary file is removed and a file of the same name stays exactly as it
// was.  Every file the program writes goes through here.
//
// A replaced file keeps its mode and, where this user may give it, its
// owner; through a symbolic link the link's target is replaced.  A device,
// a FIFO or another special file is never replaced: the bytes are written
// into it, so that a failure there (a full device) is reported.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

namespace Kit {

class AtomicFile {
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile();   // an uncommitted file is discarded

    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file.  False when it cannot be created.
    bool open();

    // Appends the bytes.  False when they did not all reach the file; after
    // a failure every later write and the commit fail too.
    bool write(const QByteArray& bytes);

    // Puts the file in place.  True only when every byte written reached
    // the disk and the file replaced the target.
    bool commit();

    // What went wrong, for a message; empty while nothing did.
    QString errorString() const { return error_; }

private:
    bool fail(const QString& what);

    QFileDevice& device();

    QSaveFile file_;
    QFile direct_;          // the special file written into, when the target is one
    bool writesDirectly_ = false;
    QString error_;
    bool failed_ = false;
};

// The whole file at once.  False, with the reason in `error` when given,
// when the file could not be written in full; the target is then unchanged.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace Kit
