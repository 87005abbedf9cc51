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

// The generator's one step, on a state the caller holds: advances the state, then maps it
// onto 0..n-1 with the high half of a 64-bit product rather than a modulo. The lines of a
// replayed clock reading depend on this mapping, so it must not change. The draws' hot loops
// step a local copy of the state with it, which stays in a register; a RandomSource's own
// state may be aliased by the byte stores around it, which makes every step a store and a
// reload.
inline std::uint32_t NextBelow(std::uint32_t& state, std::uint32_t n) {
    state = state * 134775813u + 1u;  // wraps modulo 2^32 by unsigned arithmetic
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * n) >> 32);
}

class RandomSource {
  public:
    using Clock = std::function<ClockReading()>;

    explicit RandomSource(Clock clock = SystemClockUtc);

    // A fixed reading replaces the clock, so a run can be replayed.
    void SetClock(Clock clock);

    void SeedFromClock();

    // NextBelow on this source's own state.
    std::uint32_t RandomBelow(std::uint32_t n);

    std::uint32_t State() const { return state_; }
    void SetState(std::uint32_t state) { state_ = state; }

  private:
    Clock clock_;
    std::uint32_t state_ = 0;
};

inline std::uint32_t RandomSource::RandomBelow(std::uint32_t n) {
    return NextBelow(state_, n);
}

// The seed a reading gives: milliseconds since midnight, 0..86,399,999.
std::uint32_t SeedOf(const ClockReading& reading);

}  // namespace ballwise
