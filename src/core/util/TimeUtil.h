#pragma once
// Seconds as minute-and-second texts for countdowns (hours are dropped: 3725 s shows as 02:05), and
// the local date of a moment, the form the per-day counters are keyed by.
#include <string>

namespace rdv {

class TimeUtil {
public:
    // "mm:ss"; "00:00" for 0 or less.
    static std::string getTimeString(double seconds);
    // "mm"; "00" for 0 or less.
    static std::string getTimeMinuteString(double seconds);
    // "ss"; "00" for 0 or less.
    static std::string getTimeSecondString(double seconds);
    // The local date of the epoch seconds as eight digits, "%Y%m%d".
    static std::string localDate(double epochSeconds);
};

}  // namespace rdv
