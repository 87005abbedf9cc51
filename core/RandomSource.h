// The program's one pseudo-random generator: a 32-bit linear congruential generator
// reseeded from the UTC time of day. It does not keep anything between seedings that
// matters, so one clock reading always gives the same sequence.
#pragma once

#include <cstdint>
#include <functional>

namespace ballwise {

struct ClockReading {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

// The system clock's UTC time of day, with milliseconds.
ClockReading SystemClockUtc();

class RandomSource {
  public:
    using Clock = std::function<ClockReading()>;

    explicit RandomSource(Clock clock = SystemClockUtc);

    // A fixed reading replaces the clock, so a run can be replayed.
    void SetClock(Clock clock);

    void SeedFromClock();

    // Advances the state, then maps it onto 0..n-1 with the high half of a 64-bit
    // product rather than a modulo. The lines of a replayed clock reading depend on this
    // mapping, so it must not change.
    std::uint32_t RandomBelow(std::uint32_t n);

    std::uint32_t State() const { return state_; }
    void SetState(std::uint32_t state) { state_ = state; }

  private:
    Clock clock_;
    std::uint32_t state_ = 0;
};

// The seed a reading gives: milliseconds since midnight, 0..86,399,999.
std::uint32_t SeedOf(const ClockReading& reading);

}  // namespace ballwise
