#include "AtomicFile.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Kit {

AtomicFile::AtomicFile(const QString& path) : file_(path) {}

// QSaveFile removes its temporary file when destroyed uncommitted.
AtomicFile::~AtomicFile() = default;

bool AtomicFile::fail(const QString& what)
{
    if (!failed_) {
        failed_ = true;
        error_ = what;
        // Makes a later commit() refuse to replace the target.
        if (file_.isOpen())
            file_.cancelWriting();
    }
    return false;
}

bool AtomicFile::open()
{
    // Unbuffered: every write goes to the disk at once and reports its
    // failure there, instead of failing later in a flush whose error the
    // commit may not see.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file_.errorString());
    return true;
}

bool AtomicFile::write(const QByteArray& bytes)
{
    if (failed_ || !file_.isOpen())
        return fail(error_.isEmpty() ? QStringLiteral("file not open") : error_);
    if (file_.write(bytes) != bytes.size() || file_.error() != QFileDevice::NoError)
        return fail(file_.errorString());
    return true;
}

bool AtomicFile::commit()
{
    if (failed_ || !file_.isOpen())
        return fail(error_.isEmpty() ? QStringLiteral("file not open") : error_);
    // Anything still held in a buffer must reach the file, and the file the
    // disk, before it may replace the target: a commit alone ignores both
    // errors in some Qt versions.
    if (!file_.flush() || file_.error() != QFileDevice::NoError)
        return fail(file_.errorString());
#ifdef Q_OS_UNIX
    if (::fsync(file_.handle()) != 0)
        return fail(QStringLiteral("the file could not be written to the disk"));
#endif
    if (!file_.commit()) {
        failed_ = true;
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    AtomicFile file(path);
    const bool written = file.open() && file.write(bytes) && file.commit();
    if (error)
        *error = file.errorString();
    return written;
}

} // namespace Kit
