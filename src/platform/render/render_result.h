#pragma once
// Outcomes of render operations that can fail on bad input or a missing GPU: the caller gets a
// message to log or show, never a crash, and the previous state is kept.

#include <memory>
#include <string>
#include <utility>

namespace platform {

/// Success, or why an operation was refused; a refused operation changed nothing.
struct RenderStatus {
    /// Empty on success; otherwise one line saying what was wrong.
    std::string error;

    /// True when the operation succeeded.
    bool ok() const { return error.empty(); }
    /// A failed status carrying `message`.
    static RenderStatus failure(std::string message) { return RenderStatus{std::move(message)}; }
};

/// A newly created object, or the reason it could not be created (then `object` is null).
template <class T>
struct Created {
    /// The object; null exactly when `error` is not empty.
    std::unique_ptr<T> object;
    /// Empty on success; otherwise one line saying what failed.
    std::string error;

    /// True when the object exists.
    explicit operator bool() const { return object != nullptr; }
    /// A failed creation carrying `message`.
    static Created failure(std::string message) { return Created{nullptr, std::move(message)}; }
};

}  // namespace platform
