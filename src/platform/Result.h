// Status and Result<T>: the outcome of anything that can fail, carrying the reason as text.
// Plain values; any thread may use them.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tw::platform {

// A failure reason. Kept as its own type so that a Result<std::string> stays unambiguous.
struct Error {
  std::string text;
};

inline Error Fail(std::string text) { return Error{std::move(text)}; }

// Ok, or an error that says why.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error.text)) {}  // NOLINT: implicit by design

  static Status Ok() { return {}; }

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  // Empty when ok.
  const std::string& error() const { return error_ ? *error_ : Empty(); }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  std::optional<std::string> error_;
};

// A value, or an error that says why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}           // NOLINT
  Result(Error error) : state_(std::in_place_index<1>, std::move(error.text)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only valid when ok().
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }

  // Empty when ok.
  const std::string& error() const {
    static const std::string empty;
    return ok() ? empty : std::get<1>(state_);
  }
  // The failure as a Status, for passing it on.
  Status status() const { return ok() ? Status() : Status(Error{error()}); }

 private:
  std::variant<T, std::string> state_;
};

}  // namespace tw::platform
