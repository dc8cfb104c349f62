// Double buffering for a listing: one batch is filled by the reading thread while the one
// before is made on a background thread, then printed in list order.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

#include "listing/listing_printer.h"

namespace varnel {

// One batch of a listing made on a thread of its own while the caller reads the next:
// reading is the one part that cannot be shared out, so it is kept from waiting on the
// rest.
class BackgroundBatch {
  public:
    bool busy() const { return thread_.joinable(); }

    // False when the system refuses the thread: the batch is then still to be made.
    bool start(const std::function<void()>& make) {
        thrown_ = nullptr;
        try {
            thread_ = std::jthread([this, make] {
                try {
                    make();
                } catch (...) {
                    thrown_ = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

    // Waits for the batch; what making it threw is thrown here.
    void finish() {
        thread_.join();
        if (thrown_) {
            std::rethrow_exception(std::exchange(thrown_, nullptr));
        }
    }

  private:
    std::exception_ptr thrown_;
    std::jthread thread_;
};

// Two batches of a listing, double buffered: the reading thread fills one while the one
// before is made on a thread of its own, and each is printed in list order once it is
// made. A `Batch` has `bool first`, set when no comet was printed before it; `make` may
// run on either thread, `print` runs on the caller's and is false once the stream has
// failed.
template <typename Batch>
class DoubleBuffer {
  public:
    using Make = std::function<void(Batch&)>;
    using Print = std::function<bool(Batch&)>;

    // Without `overlap` each batch is made and printed as soon as it is full.
    DoubleBuffer(const ListingPrinter& printer, bool overlap, Make make, Print print)
        : printer_(printer), overlap_(overlap), make_(std::move(make)), print_(std::move(print)) {}

    std::array<Batch, 2>& both() { return batches_; }
    Batch& filling() { return batches_[filling_]; }

    // The batch being filled is full: the one in flight is printed, and the buffers are
    // swapped, this one made in the background while the next is read (here and now when
    // no thread may read beside it).
    bool swap() {
        Batch& full = batches_[filling_];
        if (!printInFlight()) {
            return false;
        }
        filling_ = 1 - filling_;
        full.first = printer_.printedRows() == 0;
        if (overlap_ && inFlight_.start([this, &full] { make_(full); })) {
            return true;
        }
        make_(full);
        return print_(full);
    }

    // Waits for the batch in flight, if there is one, and prints it.
    bool printInFlight() {
        if (!inFlight_.busy()) {
            return true;
        }
        inFlight_.finish();
        return print_(batches_[1 - filling_]);
    }

    // Once the input has ended and the batch in flight is printed: the batch being
    // filled, if it holds anything.
    void finishLast(bool holdsAnything) {
        Batch& last = batches_[filling_];
        if (holdsAnything && !printer_.failed()) {
            last.first = printer_.printedRows() == 0;
            make_(last);
            print_(last);
        }
    }

  private:
    const ListingPrinter& printer_;
    bool overlap_;
    Make make_;
    Print print_;
    std::array<Batch, 2> batches_;
    std::size_t filling_ = 0;
    // Declared after the batches: should a pass end early, the thread is joined before
    // what it works on goes.
    BackgroundBatch inFlight_;
};

}  // namespace varnel
