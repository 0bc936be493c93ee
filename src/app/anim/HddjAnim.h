#pragma once
// The throwable props ("hddj"): an icon flies from one seat to another and the prop's frame
// animation plays where it lands. A prop's sprite sheet is loaded on its first throw, a frame after
// the throw, and throws that come meanwhile wait for it in order; at most four sheets stay loaded,
// the prop thrown longest ago dropped first.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace rdv {

struct HddjConfigEntry {
    int frames = 0;
    // Listed with each prop; the throw places its effect by `x` and `y`.
    float offsetX = 0;
    float x = 0, y = 0;        // the effect's offset from the target point
    float scale = 1;           // the effect's scale
    float iconScale = 1;
    float iconX = 0, iconY = 0;  // the icon's landing point from the target
    bool curvePath = false;    // an arc instead of a straight line
    float delay = 0.1f;        // between the landing and the effect
    std::optional<float> soundDelay;  // the sound that long after the effect starts, not at landing
    std::optional<float> rotation;    // whole turns of the icon in flight
    bool loop = false;         // the effect's frames from the last to the first
};

class HddjAnim {
public:
    using Callback = std::function<void()>;
    // Plays the landing sound of a prop id.
    using SoundPlayer = std::function<void(int propId)>;

    static constexpr size_t MAX_LOADED = 4;
    static constexpr float FLIGHT_TIME = 1;
    static constexpr float FRAME_TIME = 0.1f;
    // The arc rises above the straight line's midpoint by this part of the distance.
    static constexpr float CURVE_RISE = 0.16f;

    explicit HddjAnim(SoundPlayer playSound);
    ~HddjAnim();
    HddjAnim(const HddjAnim&) = delete;
    HddjAnim& operator=(const HddjAnim&) = delete;

    // The entry of a prop id (1 to 6), or null.
    static const HddjConfigEntry* hddjConfig(int hddjId);
    static std::string iconPath(int hddjId);
    static std::string sheetPath(int hddjId);
    static std::string texturePath(int hddjId);
    static std::string animationName(int hddjId);

    // The container of the throw on the running scene, or null once disposed. `completeCallback`
    // runs when the effect has ended. An id without a prop, or no running scene, shows nothing and
    // calls back at the next frame, so that nobody waits for a throw that cannot play.
    engine::NodePtr playHddj(engine::Vec2 fromPos, engine::Vec2 toPos, int hddjId, Callback completeCallback);

    // Drops every loaded prop's animation and sheet and the waiting throws; later throws do nothing,
    // and a sheet that finishes loading afterwards is dropped at once.
    void dispose();
    bool isDisposed() const { return disposed_; }

    bool isLoaded(int hddjId) const { return loadedHddjIds_.count(hddjId) != 0; }
    bool isLoading(int hddjId) const { return loadingHddj_.count(hddjId) != 0; }
    std::vector<int> loadedIds() const;

private:
    struct Throw {
        std::weak_ptr<engine::Node> container;
        engine::Vec2 from, to;
        Callback complete;
    };

    void load(int hddjId);
    void onSheetLoaded(int hddjId);
    void play(int hddjId, const Throw& t, const engine::AnimationPtr& animation);
    void unload(int hddjId);
    void trimLoaded();
    void callBackLater(Callback callback);
    static double now();

    SoundPlayer playSound_;
    std::map<int, double> loadedHddjIds_;
    std::map<int, std::vector<Throw>> loadingHddj_;
    bool disposed_ = false;
};

}  // namespace rdv
