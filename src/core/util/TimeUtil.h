#pragma once
// Seconds as minute-and-second texts for countdowns. Hours are dropped: 3725 s shows as 02:05.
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
};

}  // namespace rdv
