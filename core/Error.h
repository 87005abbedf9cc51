// The one error type of the program: a file that cannot be created, opened, read or
// written. Its text is what the window's error display shows.
#pragma once

#include <stdexcept>
#include <string>

namespace ballwise {

class BallwiseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace ballwise
