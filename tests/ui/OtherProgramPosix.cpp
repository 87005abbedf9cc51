/*
 * Works through plain descriptors: the flock lock and the silent FIFO writer last as long as their
 * descriptor is open, so closing it ends the effect, while a hard link needs none.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "OtherProgram.h"

HeldLock::HeldLock(const QString& path) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
        ::close(fd);
        return;
    }
    // A failed open comes here too: its -1 is the value Held() takes as not held.
    held_ = fd;
}

void HeldLock::Release() {
    if (held_ >= 0) ::close(static_cast<int>(held_));
    held_ = -1;
}

SilentPipe::SilentPipe(const QString& folder, const QString& name)
    : path_(folder + QLatin1Char('/') + name) {
    // A path that already exists fails here as well, leaving ends_ empty and Ready() false.
    if (::mkfifo(QFile::encodeName(path_).constData(), 0600) != 0) return;
    // Open for reading too, or the open would wait for a reader.
    const int writer = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_NONBLOCK);
    if (writer >= 0) ends_.push_back(writer);
}

SilentPipe::~SilentPipe() {
    for (const std::intptr_t end : ends_) ::close(static_cast<int>(end));
}

bool LinkHard(const QString& existing, const QString& second) {
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(second).constData()) ==
           0;
}
