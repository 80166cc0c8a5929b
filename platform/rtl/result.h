// What an operation that can fail gives back: its value, or the reason why there is none (a text
// for the user that names the file or device and what went wrong), never both. TResult<> carries
// only the reason. Results are [[nodiscard]], so a failure is never dropped unseen.
//
//   TResult<TMemoryImage> read = ReadDumpFile(path);
//   if (!read) return Fail(read.Error());
//   Decode(read.Value());
//
// An operation fails with `return Failure(reason);`, which converts to a result of any type.
#pragma once

#include <optional>
#include <string>
#include <utility>

struct [[nodiscard]] TFailure {
  std::string Reason;
};

inline TFailure Failure(std::string reason) { return {std::move(reason)}; }

template <class T = void>
class [[nodiscard]] TResult {
 public:
  TResult(T value) : Held(std::move(value)) {}
  TResult(TFailure failure) : Reason(std::move(failure.Reason)) {}

  bool Ok() const { return Held.has_value(); }
  explicit operator bool() const { return Ok(); }
  // The reason of a failure; "" when the operation succeeded.
  const std::string& Error() const { return Reason; }

  // The value; asking a failure for it throws std::bad_optional_access.
  T& Value() & { return Held.value(); }
  const T& Value() const& { return Held.value(); }
  T&& Value() && { return std::move(Held.value()); }
  T* operator->() { return &Held.value(); }
  const T* operator->() const { return &Held.value(); }

 private:
  std::optional<T> Held;
  std::string Reason;
};

template <>
class [[nodiscard]] TResult<void> {
 public:
  TResult() = default;
  TResult(TFailure failure) : Failed(true), Reason(std::move(failure.Reason)) {}

  bool Ok() const { return !Failed; }
  explicit operator bool() const { return Ok(); }
  const std::string& Error() const { return Reason; }

 private:
  bool Failed = false;
  std::string Reason;
};
