// The linear congruential generator and the UTC clock it is seeded from.
#include "RandomSource.h"

#include <chrono>
#include <utility>

namespace ballwise {

ClockReading SystemClockUtc() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Flooring to whole days gives the last UTC midnight, so the difference is the time of day.
    const auto sinceMidnight = now - floor<days>(now);
    const hh_mm_ss<milliseconds> t{duration_cast<milliseconds>(sinceMidnight)};
    return {static_cast<int>(t.hours().count()), static_cast<int>(t.minutes().count()),
            static_cast<int>(t.seconds().count()), static_cast<int>(t.subseconds().count())};
}

std::uint32_t SeedOf(const ClockReading& r) {
    // For example, 01:02:03.004 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3,723,004.
    return static_cast<std::uint32_t>(((r.hour * 60 + r.minute) * 60 + r.second) * 1000 +
                                      r.millisecond);
}

RandomSource::RandomSource(Clock clock) : clock_(std::move(clock)) {}

void RandomSource::SetClock(Clock clock) {
    clock_ = std::move(clock);
}

void RandomSource::SeedFromClock() {
    // Overwrites the state, so a fixed clock restarts the same sequence at every call; an empty
    // clock_ throws std::bad_function_call.
    state_ = SeedOf(clock_());
}

}  // namespace ballwise
