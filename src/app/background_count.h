// The count of matching comets that the criteria dialog runs beside the window, so that
// judging a long list over many nights leaves the dialog answering.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "parallel/pipeline.h"
#include "selection/criteria.h"

namespace varnel {

// Counts the comets that match on a thread of its own. A newer count supersedes the one
// running: that one is told to stop, and whatever it would have found is dropped. A count
// is over, and all it held freed, before another starts or this object goes.
class BackgroundCount final : public QObject {
    Q_OBJECT

  public:
    // What a count does; it should return nothing soon after `stop` is set.
    using Work = std::function<std::optional<TableSelection>(const std::atomic<bool>& stop)>;

    explicit BackgroundCount(QObject* parent = nullptr);
    // Stops the count running and waits for it to end.
    ~BackgroundCount() override;

    // Stops the count running, if any (`superseded`), and starts this one.
    void start(Work work);
    // Stops the count running, if any, waits for it to end and drops its result.
    void cancel();
    bool running() const { return running_; }
    // Waits for the count running and hands its result over at once (`counted`).
    void finishNow();

  signals:
    // The newest count is done.
    void counted(const TableSelection& selection);
    // A count that a newer one superseded, or that was cancelled, has ended without a
    // result.
    void superseded();
    // The newest count ran out of memory and has no result.
    void outOfMemory();

  private:
    struct Outcome {
        std::atomic<bool> stop{false};
        std::optional<TableSelection> result;
        bool outOfMemory = false;
    };
    // The end of count `generation` has reached the interface's thread.
    void ended(std::uint64_t generation);
    void deliver();
    // Stops the count running and waits for it; true when it had not handed over.
    bool stopRunning();

    std::unique_ptr<Outcome> outcome_;
    std::uint64_t generation_ = 0;
    bool running_ = false;
    BackgroundTask task_;  // last: the count ends before what it reports into goes
};

}  // namespace varnel
