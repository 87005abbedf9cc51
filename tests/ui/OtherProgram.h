// What another program does to a file while the window works with it, each system's own way:
// it holds the file's lock, keeps a pipe open without writing, or gives the file a second name.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Holds the file's lock, exclusive, as a save in place does, till released.
class HeldLock {
  public:
    explicit HeldLock(const QString& path);
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() { Release(); }
    bool Held() const { return held_ != -1; }
    void Release();

  private:
    std::intptr_t held_ = -1;  // the descriptor or handle
};

// A pipe whose writer stays silent: a reader waits on it for as long as it is willing to.
class SilentPipe {
  public:
    // A FIFO named `name` in `folder` where there are FIFOs, a named pipe of that name elsewhere.
    SilentPipe(const QString& folder, const QString& name);
    SilentPipe(const SilentPipe&) = delete;
    SilentPipe& operator=(const SilentPipe&) = delete;
    ~SilentPipe();
    const QString& Path() const { return path_; }
    bool Ready() const { return !ends_.empty(); }

  private:
    QString path_;
    std::vector<std::intptr_t> ends_;  // the writer's end, or the pipe's server instances
};

// Gives an existing file a second name: one file under both.
bool LinkHard(const QString& existing, const QString& second);
