#include "AtomicFile.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Kit {

AtomicFile::AtomicFile(const QString& path) : file_(path), direct_(path) {}

QFileDevice& AtomicFile::device()
{
    if (writesDirectly_)
        return direct_;
    return file_;
}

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
        if (direct_.isOpen())
            direct_.close();
    }
    return false;
}

bool AtomicFile::open()
{
#ifdef Q_OS_UNIX
    // QSaveFile would put a regular file in place of a device or FIFO, and
    // give a replaced file this user as its owner.
    struct stat target;
    const bool exists = ::stat(QFile::encodeName(file_.fileName()).constData(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) {
        writesDirectly_ = true;
        if (!direct_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return fail(direct_.errorString());
        return true;
    }
#endif
    // Unbuffered: every write goes to the disk at once and reports its
    // failure there, instead of failing later in a flush whose error the
    // commit may not see.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file_.errorString());
#ifdef Q_OS_UNIX
    if (exists && (target.st_uid != ::geteuid() || target.st_gid != ::getegid())
        && ::fchown(file_.handle(), target.st_uid, target.st_gid) == 0)
        ::fchmod(file_.handle(), target.st_mode & 07777);   // a change of owner clears set-id bits
#endif
    return true;
}

bool AtomicFile::write(const QByteArray& bytes)
{
    QFileDevice& out = device();
    if (failed_ || !out.isOpen())
        return fail(error_.isEmpty() ? QStringLiteral("file not open") : error_);
    if (out.write(bytes) != bytes.size() || out.error() != QFileDevice::NoError)
        return fail(out.errorString());
    return true;
}

bool AtomicFile::commit()
{
    if (failed_ || !device().isOpen())
        return fail(error_.isEmpty() ? QStringLiteral("file not open") : error_);
    if (writesDirectly_) {
        if (!direct_.flush() || direct_.error() != QFileDevice::NoError)
            return fail(direct_.errorString());
        direct_.close();
        if (direct_.error() != QFileDevice::NoError)
            return fail(direct_.errorString());
        return true;
    }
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
