// When a wait ends, on a clock of milliseconds that only goes forward: the
// one place where timeouts are counted, for the menu's countdown and for
// every key reader.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>

namespace qlix {

class Deadline {
 public:
  // A wait without end.
  static Deadline Never() { return Deadline(kNever); }
  // `duration_ms` from `now_ms`; a negative duration never ends.
  static Deadline After(int64_t now_ms, int64_t duration_ms) {
    return duration_ms < 0 ? Never() : Deadline(now_ms + duration_ms);
  }
  bool IsNever() const { return at_ms_ == kNever; }
  // The milliseconds left at `now_ms`, as a system wait takes them: -1 for a
  // wait without end, else 0 or more.
  int RemainingMs(int64_t now_ms) const {
    if (IsNever()) return -1;
    int64_t left = at_ms_ - now_ms;
    if (left <= 0) return 0;
    return left > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                  : static_cast<int>(left);
  }

 private:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
  explicit Deadline(int64_t at_ms) : at_ms_(at_ms) {}
  int64_t at_ms_;
};

// The system's steady clock in milliseconds.
inline int64_t SteadyNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace qlix
