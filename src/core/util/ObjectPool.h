#pragma once
// A pool of reusable objects, last in first out. With the hold-reference flag the pool keeps the
// objects it holds alive; without it the pool only remembers them, so an object that nobody else
// holds any more is gone and is not handed out again.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace rdv {

template <class T>
class ObjectPool {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    ObjectPool(Factory objectFactory, bool holdReference, int initialCount = 0,
               std::optional<int> maxCount = std::nullopt, bool createOnNeed = false)
        : factory_(std::move(objectFactory)), holdReference_(holdReference), maxCount_(maxCount) {
        if (!factory_) throw std::invalid_argument("objectFactory should be a function");
        if (!createOnNeed)
            for (int i = 0; i < initialCount; ++i) put(factory_());
    }

    // The most recently pooled object, or a new one when the pool is empty. (Spelt as the callers
    // know it.)
    std::shared_ptr<T> retrive() {
        while (!objects_.empty()) {
            auto slot = std::move(objects_.back());
            objects_.pop_back();
            if (auto object = take(slot)) return object;
        }
        return factory_();
    }

    // Gives an object back. Above the maximum, the newest objects (the one just given back first)
    // leave the pool until it is back at the maximum.
    void recycle(std::shared_ptr<T> object) {
        put(std::move(object));
        if (maxCount_)
            while (static_cast<int>(objects_.size()) > std::max(*maxCount_, 0)) objects_.pop_back();
    }

    // Lets go of every pooled object; the pool is not used afterwards.
    void dispose() { objects_.clear(); }

    size_t size() const { return objects_.size(); }

private:
    using Slot = std::variant<std::shared_ptr<T>, std::weak_ptr<T>>;

    void put(std::shared_ptr<T> object) {
        if (holdReference_) objects_.emplace_back(std::move(object));
        else objects_.emplace_back(std::weak_ptr<T>(object));
    }
    static std::shared_ptr<T> take(Slot& slot) {
        if (auto* held = std::get_if<std::shared_ptr<T>>(&slot)) return std::move(*held);
        return std::get<std::weak_ptr<T>>(slot).lock();
    }

    Factory factory_;
    bool holdReference_;
    std::optional<int> maxCount_;
    std::vector<Slot> objects_;
};

}  // namespace rdv
