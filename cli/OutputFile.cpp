/*
 * Opens the output of one run, hands out its stream, and puts the written table in place. The
 * constructor chooses a mode from what the name refers to: standard output, a special file written
 * directly, or a temporary file that commit() either renames over the target or copies over it in
 * place. discard() closes the stream, removes an uncommitted temporary file and disarms the signal
 * handler, which shares the temporary file's path with arm() and disarm(). The expected order is
 * construct, write through file(), then commit(); the destructor cleans up whatever commit() did
 * not finish.
 */
#include "OutputFile.h"

#include "Batch.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Cli {

namespace {

// The temporary file a signal removes: set before the rows are computed,
// read by the handler (unlink is safe in a signal handler).
char pendingPath[PATH_MAX + 1];
// Set only after pendingPath holds the whole path, so the handler never reads a path that is only
// partly copied.
volatile sig_atomic_t pending = 0;

void arm(const std::string& path)
{
    // A path that does not fit the buffer is never armed, so a signal leaves that temporary file
    // behind.
    if (path.size() > PATH_MAX)
        return;
    // The copy includes the terminating nul, which is why the buffer has PATH_MAX + 1 bytes.
    std::memcpy(pendingPath, path.c_str(), path.size() + 1);
    pending = 1;
}

void disarm() { pending = 0; }

// After the file is removed, the default action is restored and the signal raised again, so the
// program still ends the way that signal would end it.
extern "C" void removeOnSignal(int signal)
{
    if (pending)
        ::unlink(pendingPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Holds back the signals that remove the temporary file while a file is
// overwritten in place, so that it is not left half written by them.
class SignalsHeld {
public:
    // The blocked signals stay pending and are delivered when the destructor restores the old
    // mask, after the copy has finished or failed.
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (const int s : CleanedSignals)
            sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

private:
    sigset_t old_;
};

// A failure that left errno at 0 is reported as EIO rather than as the text for 0.
std::string errorText(int error) { return std::strerror(error != 0 ? error : EIO); }

mode_t currentUmask()
{
    // The umask can only be read by setting it, so it is set back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool sameFile(const struct stat& a, int fd)
{
    struct stat b;
    return ::fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The path a chain of symbolic links ends in (which need not exist).
std::string resolveLinks(const std::string& name)
{
    std::string path = name;
    // After 40 links the chain is treated as a loop and reported as ELOOP.
    for (int i = 0; i < 40; ++i) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        // readlink adds no nul. A result that fills the whole buffer may be cut short, so it is
        // refused.
        if (n <= 0 || std::size_t(n) >= target.size())
            throw UsageError("cannot follow the symbolic link " + path + ": " + errorText(errno));
        target.resize(std::size_t(n));
        const std::size_t slash = path.rfind('/');
        // A relative target is relative to the link's folder: the link out/t.csv pointing to
        // data.csv resolves to out/data.csv.
        if (target.front() != '/' && slash != std::string::npos)
            target = path.substr(0, slash + 1) + target;
        path = target;
    }
    throw UsageError("cannot write " + name + ": " + errorText(ELOOP));
}

} // namespace

void installSignalHandlers()
{
    for (const int s : CleanedSignals) {
        struct sigaction old {};
        // A signal the program was started ignoring (as under nohup) keeps being ignored.
        if (::sigaction(s, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = removeOnSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(s, &action, nullptr);
    }
    // With SIGXFSZ ignored, going past a file-size limit makes the write fail with an error
    // instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
}

OutputFile::OutputFile(const std::optional<std::string>& name)
{
    // The defaults already describe standard output.
    if (!name || *name == "-")
        return;
    if (name->empty())
        throw UsageError("-o needs a file name (or - for standard output)");
    displayName_ = *name;

    struct stat st;
    // stat follows symbolic links, so st describes the file a link ends in.
    const bool exists = ::stat(name->c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        throw UsageError("cannot write " + *name + ": " + errorText(errno));
    if (exists) {
        if (S_ISDIR(st.st_mode))
            throw UsageError("cannot write " + *name + ": it is a folder");
        if (sameFile(st, STDOUT_FILENO)) {   // /dev/stdout, or the file standard output goes to
            file_ = stdout;
            return;
        }
        const bool isStderr = sameFile(st, STDERR_FILENO);
        // Standard error is duplicated onto a descriptor of 3 or more, so fclose later closes the
        // copy and not descriptor 2.
        if (!S_ISREG(st.st_mode) || isStderr) {
            // A device, a FIFO, a socket: written into, never replaced.
            const int fd = isStderr ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)
                                    : ::open(name->c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd < 0)
                throw UsageError("cannot write " + *name + ": " + errorText(errno));
            file_ = ::fdopen(fd, "w");
            if (!file_) {
                const int error = errno;
                ::close(fd);
                throw UsageError("cannot write " + *name + ": " + errorText(error));
            }
            mode_ = Mode::Direct;
            return;
        }
    }

    // A regular file or a new one: through a temporary file beside the
    // file a symbolic link ends in, its name within the file-name limit.
    target_ = resolveLinks(*name);
    const std::size_t slash = target_.rfind('/');
    // "t.csv" gives ".", "/t.csv" gives "/", and "out/t.csv" gives "out".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    const std::string prefix = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // If pathconf fails (-1) or returns an implausibly small value, NAME_MAX is used, so the
    // resize below cannot underflow.
    if (nameMax <= 7)
        nameMax = NAME_MAX;
    // 7 is the length of ".XXXXXX". With a limit of 255, a 252-character base is cut to 248.
    if (base.size() + 7 > std::size_t(nameMax))
        base.resize(std::size_t(nameMax) - 7);
    temporary_ = prefix + base + ".XXXXXX";
    // mkostemp replaces the XXXXXX in temporary_'s own buffer.
    const int fd = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // The name is cleared so that discard() does not unlink a file it never created.
        temporary_.clear();
        throw UsageError("cannot create a file beside " + *name + ": " + errorText(error));
    }
    arm(temporary_);

    mode_ = Mode::Replace;
    if (exists) {
        // The replacement takes the file's owner and mode; where it cannot,
        // or where other names link to the file, the file is overwritten.
        if (st.st_nlink > 1)
            mode_ = Mode::InPlace;
        else if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
            mode_ = Mode::InPlace;
        // In place, the old inode keeps its own owner and mode, so the temporary file is not given
        // them.
        if (mode_ == Mode::Replace)
            ::fchmod(fd, st.st_mode & 07777);   // after the owner, whose change clears set-id bits
    } else {
        ::fchmod(fd, 0666 & ~currentUmask());
    }
    file_ = ::fdopen(fd, "w");
    if (!file_) {
        const int error = errno;
        ::close(fd);
        // file_ is null here, so discard() only removes the temporary file and disarms.
        discard();
        throw UsageError("cannot write " + *name + ": " + errorText(error));
    }
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard()
{
    // Standard output is never closed here.
    if (file_ && file_ != stdout)
        std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    disarm();
}

void OutputFile::commit()
{
    // fail() discards before throwing, so a replaced file stays as it was and the temporary file
    // is gone.
    auto fail = [this](int error, const char* what = "") {
        discard();
        throw UsageError("cannot write " + displayName_ + ": " + errorText(error) + what);
    };
    // Cleared so that a flush failure that sets no errno is reported as EIO.
    errno = 0;
    switch (mode_) {
    case Mode::Stdout:
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            throw UsageError("cannot write " + displayName_ + ": " + errorText(errno));
        return;
    case Mode::Direct: {
        const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
        // Each errno is saved before the next call can overwrite it. file_ is nulled before
        // fail(), so discard() does not close the stream a second time.
        const int error = errno;
        const bool closed = std::fclose(file_) == 0;
        const int closeError = errno;
        file_ = nullptr;
        if (!written)
            fail(error);
        if (!closed)
            fail(closeError);
        return;
    }
    case Mode::Replace:
    case Mode::InPlace:
        break;
    }
    // The data is synced before the rename, so the name never points at content that has not
    // reached the disk.
    if (std::fflush(file_) != 0 || std::ferror(file_) || ::fsync(::fileno(file_)) != 0)
        fail(errno);
    if (mode_ == Mode::Replace) {
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        // If the rename fails, fail() unlinks the temporary file and the original is left
        // untouched.
        if (!closed || std::rename(temporary_.c_str(), target_.c_str()) != 0)
            fail(errno);
        // Cleared so that the destructor does not unlink the file that now carries the target's
        // name.
        temporary_.clear();
        disarm();
        return;
    }

    // In place: the complete table copied over the file's old content.
    const SignalsHeld held;
    // O_TRUNC discards the old content from this point on, which is why the signals are held
    // first.
    const int out = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (out < 0)
        fail(errno);
    const int in = ::fileno(file_);
    char buffer[1 << 16];
    int error = 0;
    for (off_t offset = 0;;) {
        // pread reads the temporary file from its start regardless of the stream's position. An
        // interrupted read is retried.
        const ssize_t n = ::pread(in, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < n && error == 0;) {
            const ssize_t w = ::write(out, buffer + done, std::size_t(n - done));
            // An interrupted write or a short write retries the rest of the chunk.
            if (w < 0 && errno != EINTR)
                error = errno;
            else if (w > 0)
                done += w;
        }
        if (error != 0)
            break;
        offset += n;
    }
    if (error == 0 && ::fsync(out) != 0)
        error = errno;
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error != 0)
        fail(error, " (the file is left incomplete)");
    // Closes and removes the temporary file and disarms. The held signals are delivered once held
    // is destroyed after this.
    discard();
}

} // namespace Cli
