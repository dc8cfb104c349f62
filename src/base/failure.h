#pragma once

#include <cstdint>
#include <string>

namespace varnel {

// A failed step: a number that callers may test (the dialog's cancel has its own)
// and a sentence for the person at the screen.
struct [[nodiscard]] Failure {
    std::int32_t number = 0;
    std::string description;

    friend bool operator==(const Failure&, const Failure&) = default;
};

// Failure numbers used across the program.
namespace failure_number {
inline constexpr std::int32_t cancelled = 32755;
inline constexpr std::int32_t badFileName = 52;
inline constexpr std::int32_t fileNotFound = 53;
inline constexpr std::int32_t tooManyFiles = 67;
inline constexpr std::int32_t permissionDenied = 70;
inline constexpr std::int32_t pathAccess = 75;
inline constexpr std::int32_t fileTooLarge = 76;
inline constexpr std::int32_t writeFailed = 61;
inline constexpr std::int32_t notNumbers = 13;
inline constexpr std::int32_t tooManyComets = 7;
inline constexpr std::int32_t network = 1000;
// A file or download of another kind than the command reads.
inline constexpr std::int32_t wrongKindOfInput = 1001;
}  // namespace failure_number

}  // namespace varnel

#include <optional>
#include <utility>

namespace varnel {

// A value, or the failure that kept it from being made.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    const Failure& failure() const { return failure_; }

  private:
    std::optional<T> value_;
    Failure failure_;
};

}  // namespace varnel
