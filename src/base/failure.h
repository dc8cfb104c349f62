// Failure and Result: how an operation that can fail says so, with the kinds of
// failure the window's file commands number as they always have.
#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace varnel {

// What kind of step failed. The numbers are those the window's file commands have
// always reported, so a recorded failure keeps its meaning.
enum class FailureKind : std::int32_t {
    none = 0,
    cancelled = 32755,  // the person closed the dialog
    badFileName = 52,
    fileNotFound = 53,
    tooManyFiles = 67,
    permissionDenied = 70,
    pathAccess = 75,
    fileTooLarge = 76,
    writeFailed = 61,
    notNumbers = 13,
    tooManyComets = 7,
    network = 1000,
    wrongKindOfInput = 1001,  // a file or download of another kind than the command reads
};

// A failed step: its kind, which callers may test, a sentence for the person at the
// screen, and the system's error number (errno) when the system said why, else 0.
struct [[nodiscard]] Failure {
    FailureKind kind = FailureKind::none;
    std::string description;
    int systemError = 0;

    friend bool operator==(const Failure&, const Failure&) = default;
};

// A value, or the failure that kept it from being made. Asking a failed result for
// its value, or a good one for its failure, is a fault of the caller.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    T& value() {
        assert(ok());
        return *std::get_if<0>(&state_);
    }
    const T& value() const {
        assert(ok());
        return *std::get_if<0>(&state_);
    }
    const Failure& failure() const {
        assert(!ok());
        return *std::get_if<1>(&state_);
    }

  private:
    std::variant<T, Failure> state_;
};

// A step that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Failure failure) : failed_(true), failure_(std::move(failure)) {}

    bool ok() const { return !failed_; }
    const Failure& failure() const {
        assert(!ok());
        return failure_;
    }

  private:
    bool failed_ = false;
    Failure failure_;
};

}  // namespace varnel
