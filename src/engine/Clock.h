#pragma once
// Where the frame loop reads time from. The app runs on the real clock; tests install a manual one
// and advance it, so nothing ever depends on the wall clock or sleeps.
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since an arbitrary origin.
    virtual double now() const = 0;
    // Wall-clock seconds since the epoch (sub-second resolution).
    virtual double wallTime() const = 0;
};

class RealClock : public Clock {
public:
    double now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    double wallTime() const override {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    }
};

class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 0, double wallStart = 1.7e9) : now_(start), wall_(wallStart) {}
    double now() const override { return now_; }
    double wallTime() const override { return wall_ + now_; }
    void advance(double seconds) { now_ += seconds; }
    void setWallTime(double epochSeconds) { wall_ = epochSeconds - now_; }

private:
    double now_;
    double wall_;
};

}  // namespace engine
