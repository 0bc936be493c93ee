#include "core/util/TimeUtil.h"

#include <cmath>
#include <ctime>

#include "core/util/Printf.h"

namespace rdv {

namespace {

// Whole minutes modulo 60 and the seconds left, of a positive count.
long long minutesOf(double seconds) { return static_cast<long long>(std::floor(seconds)) / 60 % 60; }
long long secondsOf(double seconds) { return static_cast<long long>(std::floor(seconds)) % 60; }

}  // namespace

std::string TimeUtil::getTimeString(double seconds) {
    if (!(seconds > 0)) return "00:00";
    return rdv::sprintf("%02d:%02d", minutesOf(seconds), secondsOf(seconds));
}

std::string TimeUtil::getTimeMinuteString(double seconds) {
    if (!(seconds > 0)) return "00";
    return rdv::sprintf("%02d", minutesOf(seconds));
}

std::string TimeUtil::getTimeSecondString(double seconds) {
    if (!(seconds > 0)) return "00";
    return rdv::sprintf("%02d", secondsOf(seconds));
}

std::string TimeUtil::localDate(double epochSeconds) {
    auto moment = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&moment, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y%m%d", &local);
    return date;
}

}  // namespace rdv
