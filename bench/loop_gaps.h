// How long the window's thread goes without a turn of its event loop, as a timer firing
// every 2 ms sees it: what the window's benchmarks call blocked_ms.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace varnel::bench {

class LoopGaps {
  public:
    LoopGaps() {
        tick_.setInterval(interval);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, openGap());
            sinceTick_.restart();
        });
        sinceTick_.start();
        tick_.start();
    }
    LoopGaps(const LoopGaps&) = delete;
    LoopGaps& operator=(const LoopGaps&) = delete;

    // The longest gap in milliseconds since it began, the one still open included.
    double longestMs() const { return std::max(longest_, openGap()); }

  private:
    static constexpr int interval = 2;

    double openGap() const {
        return static_cast<double>(sinceTick_.nsecsElapsed()) / 1e6 - interval;
    }

    QElapsedTimer sinceTick_;
    QTimer tick_;
    double longest_ = 0;
};

}  // namespace varnel::bench
