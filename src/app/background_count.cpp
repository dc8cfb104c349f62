#include "app/background_count.h"

#include <QThread>
#include <condition_variable>
#include <mutex>
#include <new>

namespace varnel {

struct BackgroundCount::Job {
    Work work;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
    bool outOfMemory = false;
    std::optional<TableSelection> result;
};

BackgroundCount::BackgroundCount(QObject* parent) : QObject(parent) {}

BackgroundCount::~BackgroundCount() {
    cancel();
}

void BackgroundCount::start(Work work) {
    cancel();
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    current_ = job;
    // The thread keeps the job alive. Its end reaches this object, if it is still there,
    // through the event loop, so the result arrives on the interface's thread.
    QThread* thread = QThread::create([job] {
        std::optional<TableSelection> result;
        bool outOfMemory = false;
        // Thrown out of the thread, it would end the program.
        try {
            result = job->work(job->stop);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
        const std::lock_guard lock(job->mutex);
        job->result = std::move(result);
        job->outOfMemory = outOfMemory;
        job->done = true;
        job->doneChanged.notify_all();
    });
    connect(thread, &QThread::finished, this, [this, job] { deliver(job); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void BackgroundCount::cancel() {
    if (current_ != nullptr) {
        current_->stop = true;
        current_.reset();
    }
}

void BackgroundCount::finishNow() {
    const std::shared_ptr<Job> job = current_;
    if (job == nullptr) {
        return;
    }
    {
        std::unique_lock lock(job->mutex);
        job->doneChanged.wait(lock, [&] { return job->done; });
    }
    deliver(job);
}

void BackgroundCount::deliver(const std::shared_ptr<Job>& job) {
    if (job != current_) {
        // Handed over already by finishNow, or superseded.
        if (job->stop) {
            emit superseded();
        }
        return;
    }
    current_.reset();
    std::optional<TableSelection> result;
    bool outOfMemory = false;
    {
        const std::lock_guard lock(job->mutex);
        result = std::move(job->result);
        outOfMemory = job->outOfMemory;
    }
    if (outOfMemory) {
        emit this->outOfMemory();
    } else if (result) {
        emit counted(*result);
    }
}

}  // namespace varnel
