/*
 * Moves the process into mount and network namespaces of its own, then offers mounts and a disk
 * filler for tests that need odd file systems. enter() sets a flag once its three steps have all
 * succeeded, and the functions that create mounts refuse to run until then. Failures travel as
 * text built from errno, with an empty string meaning success.
 */
#include "support/private_namespaces.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport::namespaces {

namespace {
bool g_entered = false;
QString g_whyNot = QStringLiteral("not tried");

// Call straight after the failing system call, because errno is overwritten by later ones.
QString lastError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

QString bringLoopbackUp()
{
    // No traffic passes through this socket; it is only the handle that the interface ioctls need.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return lastError("socket");
    ifreq request {};
    // The struct starts zeroed and at most IFNAMSIZ - 1 bytes are copied, so the name stays
    // terminated.
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    QString error;
    if (::ioctl(fd, SIOCGIFFLAGS, &request) < 0) {
        error = lastError("SIOCGIFFLAGS lo");
    } else {
        // The current flags are read first, so setting IFF_UP leaves the others as they were.
        request.ifr_flags |= IFF_UP;
        if (::ioctl(fd, SIOCSIFFLAGS, &request) < 0)
            error = lastError("SIOCSIFFLAGS lo");
    }
    ::close(fd);
    return error;
}
} // namespace

bool enter()
{
    if (g_entered)
        return true;
    if (::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) {
        g_whyNot = lastError("unshare (needs root)");
        return false;
    }
    // Nothing mounted from here on may propagate back to the machine.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        g_whyNot = lastError("making mounts private");
        return false;
    }
    const QString loopback = bringLoopbackUp();
    if (!loopback.isEmpty()) {
        g_whyNot = loopback;
        return false;
    }
    // Set last: after a failure in a later step the process has already left its old namespaces,
    // yet the mount functions still refuse.
    g_entered = true;
    g_whyNot.clear();
    return true;
}

bool entered()
{
    return g_entered;
}

QString whyNot()
{
    return g_whyNot;
}

QString mountTmpfs(const QString& directory, std::uint64_t bytes)
{
    if (!g_entered)
        return QStringLiteral("not in a namespace of our own");
    if (!QDir().mkpath(directory))
        return QStringLiteral("cannot create ") + directory;
    // For 65536 bytes this gives "size=65536,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(qulonglong(bytes)) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(directory).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
        return lastError("mount tmpfs");
    return {};
}

QString bindReadOnly(const QString& directory)
{
    if (!g_entered)
        return QStringLiteral("not in a namespace of our own");
    const QByteArray path = QFile::encodeName(directory);
    // Binding the directory onto itself makes it a mount point. Linux ignores the read-only flag
    // on the initial bind, so a second call has to remount it.
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return lastError("bind mount");
    if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return lastError("read-only remount");
    return {};
}

QString bindFile(const QString& source, const QString& target)
{
    if (!g_entered)
        return QStringLiteral("not in a namespace of our own");
    if (::mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(), nullptr, MS_BIND, nullptr)
        != 0)
        return lastError("bind mount");
    return {};
}

QString unmount(const QString& directory)
{
    if (::umount2(QFile::encodeName(directory).constData(), MNT_DETACH) != 0)
        return lastError("umount");
    return {};
}

QString fillUp(const QString& directory)
{
    const QByteArray path = QFile::encodeName(QDir(directory).filePath(QStringLiteral("filler")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return lastError("open filler");
    static const char zeros[4096] = {};
    for (;;) {
        // A short write still counts as progress. Only ENOSPC ends the loop as a success, and the
        // filler file stays behind to keep the disk full.
        const ssize_t written = ::write(fd, zeros, sizeof zeros);
        if (written > 0)
            continue;
        // Saved before close(), which may change errno, and put back for lastError().
        const int error = errno;
        ::close(fd);
        if (written < 0 && error == ENOSPC)
            return {};
        errno = error;
        return lastError("filling the disk");
    }
}

} // namespace testsupport::namespaces
