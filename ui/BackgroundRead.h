// A read on a worker thread, so that a slow or locked file never holds up the window. The
// worker owns what it reads: the read is handed everything it needs, by value. A read
// cancelled or replaced runs on to its end unseen; the reader can go at any time.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace ballwise {

template <typename Result>
class BackgroundRead : public QObject {
  public:
    using Done = std::function<void(const Result&)>;

    // done runs on the thread that made the reader, for the latest read only.
    explicit BackgroundRead(Done done, QObject* parent = nullptr)
        : QObject(parent), done_(std::move(done)), mailbox_(std::make_shared<Mailbox>()) {
        mailbox_->owner = this;
    }
    ~BackgroundRead() override {
        const std::lock_guard<std::mutex> hold(mailbox_->lock);
        mailbox_->owner = nullptr;
    }
    BackgroundRead(const BackgroundRead&) = delete;
    BackgroundRead& operator=(const BackgroundRead&) = delete;

    // Starts read on a worker in place of any running one; read must own what it reads.
    void Start(std::function<Result()> read) {
        const std::uint64_t request = ++request_;
        reading_ = true;
        QThreadPool::globalInstance()->start([mailbox = mailbox_, request, read = std::move(read)] {
            Result result = read();
            const std::lock_guard<std::mutex> hold(mailbox->lock);
            BackgroundRead* owner = mailbox->owner;
            if (owner == nullptr) return;
            QMetaObject::invokeMethod(
                owner,
                [owner, request, result = std::move(result)] { owner->Deliver(request, result); },
                Qt::QueuedConnection);
        });
    }
    // Its result, when it comes, is dropped.
    void Cancel() {
        ++request_;
        reading_ = false;
    }
    bool Reading() const { return reading_; }

  private:
    // The reader as its workers see it: cleared under the lock when the reader goes, so that
    // a worker never posts to an object that is gone; a posted result dies with the reader.
    struct Mailbox {
        std::mutex lock;
        BackgroundRead* owner = nullptr;
    };

    void Deliver(std::uint64_t request, const Result& result) {
        if (request != request_) return;
        reading_ = false;
        done_(result);
    }

    Done done_;
    std::shared_ptr<Mailbox> mailbox_;
    std::uint64_t request_ = 0;  // the latest read's; a result of any other is stale
    bool reading_ = false;
};

}  // namespace ballwise
