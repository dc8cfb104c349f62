#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "selection/criteria.h"

namespace varnel {

// Counts the comets that match on a thread of its own, so the dialog keeps answering
// while a long list is judged over many nights. A newer count supersedes the one
// running: that one is told to stop, and whatever it would have found is dropped.
class BackgroundCount final : public QObject {
    Q_OBJECT

  public:
    // What a count does; it should return nothing soon after `stop` is set.
    using Work = std::function<std::optional<TableSelection>(const std::atomic<bool>& stop)>;

    explicit BackgroundCount(QObject* parent = nullptr);
    // Stops the count running; it ends on its own thread, long after this is gone.
    ~BackgroundCount() override;

    void start(Work work);
    // Stops the count running, if any, and drops its result.
    void cancel();
    bool running() const { return current_ != nullptr; }
    // Waits for the count running and hands its result over at once (`counted`).
    void finishNow();

  signals:
    // The newest count is done.
    void counted(const TableSelection& selection);
    // A count that a newer one superseded has ended, without a result.
    void superseded();
    // The newest count ran out of memory and has no result.
    void outOfMemory();

  private:
    struct Job;
    void deliver(const std::shared_ptr<Job>& job);

    std::shared_ptr<Job> current_;
};

}  // namespace varnel
