// The one error type of the program: a file that cannot be created, opened, read or
// written. Its text is what the window's error display shows; the reason beside it says
// why, in the system's words or ours, and is empty where the text says it all.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

#include "FileAccess.h"

namespace ballwise {

class BallwiseError : public std::runtime_error {
  public:
    explicit BallwiseError(const std::string& message, std::string reason = {})
        : std::runtime_error(message), reason_(std::move(reason)) {}

    const std::string& Reason() const { return reason_; }

  private:
    std::string reason_;
};

// The reason a file fault gives the user: the system's words for its error number, or ours
// for a refusal of our own; empty where the message says it all. patience is what the
// read waited for, for a read that gave up waiting.
std::string ReasonText(const FileError& error, std::chrono::milliseconds patience = kFilePatience);

// Throws the BallwiseError of a file fault: pattern with path in place of its "%s", and the
// fault's reason.
[[noreturn]] void ThrowFileError(std::string pattern, const std::string& path,
                                 const FileError& error = {});

// Throws the BallwiseError of a failed bounded read, if any: "Cannot open file %s", the
// caller's own message for a file too large, or "Stream read error: %s".
void ThrowIfReadFailed(const FileError& error, const std::string& path,
                       const std::string& tooLargePattern,
                       std::chrono::milliseconds patience = kFilePatience);

// Throws the BallwiseError of a failed save, if any: "Stream write error" where a write
// failed and the old content was kept, "Cannot create file %s" for any other fault.
void ThrowIfSaveFailed(const FileError& error, const std::string& path);

}  // namespace ballwise
