// A value or the reason there is none. The codec reports every failure this way: decoding a file
// that is damaged or hostile is an ordinary outcome, not an exception.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace orrivex::engine::nrbf {

struct Failure {
    std::string message;
};

template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.message)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error_; }

    T& Value() { return *value_; }
    const T& Value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    std::optional<T> value_;
    std::string error_;
};

} // namespace orrivex::engine::nrbf
