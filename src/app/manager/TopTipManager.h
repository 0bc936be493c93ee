#pragma once
// The top-tip queue (registry entry TopTipManager): short messages shown one at a time in a bar at
// the top of the screen. So far the tips wait in the queue in order; the bar that shows them comes
// with the popup kit.
#include <deque>
#include <string>

namespace rdv {

class TopTipManager {
public:
    // Queues a tip; a text equal to one already waiting is not queued again.
    void showTopTip(const std::string& text);
    const std::deque<std::string>& getQueue() const { return queue_; }

private:
    std::deque<std::string> queue_;
};

}  // namespace rdv
