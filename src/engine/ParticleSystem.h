#pragma once
// A particle emitter read from a definition file (a property list of numbers: rate, life, speed,
// angle, gravity, start and end colour and size, each with its variance, and the particle's
// picture). Particles live in the node's space and are drawn as textured points. A missing or
// unreadable file makes an emitter that emits nothing, logged once, never a crash.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Result.h"

namespace engine {

struct ParticleDefinition {
    std::string texturePath;  // resolved full path; empty when the picture is missing
    int maxParticles = 100;
    float duration = -1;      // seconds of emission; -1 forever
    float emissionRate = 0;   // per second; 0 means maxParticles / life
    float life = 1, lifeVar = 0;
    float speed = 0, speedVar = 0;
    float angle = 90, angleVar = 0;  // degrees, counter-clockwise from the x axis
    Vec2 gravity;
    Vec2 positionVar;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float startSize = 16, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1: the start size throughout
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    bool additive = false;

    // Reads the property-list text; `baseDir` is where a relative picture name is looked for first.
    static Result<ParticleDefinition> parse(const std::string& plistText, const std::string& baseDir);
    static Result<ParticleDefinition> load(const std::string& file);
};

struct Particle {
    Vec2 pos, startPos, dir;
    float radialAccel = 0, tangentialAccel = 0;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
};

class ParticleSystem : public Node {
public:
    static std::shared_ptr<ParticleSystem> create(const std::string& file);
    static std::shared_ptr<ParticleSystem> createWithDefinition(const ParticleDefinition& def, uint32_t seed = 1);

    bool isValid() const { return valid_; }
    const std::string& getFile() const { return file_; }
    const ParticleDefinition& getDefinition() const { return def_; }
    // Starts emitting afresh (particles alive are dropped).
    void resetSystem();
    // Stops emitting; particles alive finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const AffineTransform& world, const DrawState& state) override;

private:
    void emit();
    float rnd();  // -1..1

    std::string file_;
    ParticleDefinition def_;
    bool valid_ = false;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::vector<Particle> particles_;
    std::minstd_rand rng_;
};

using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

}  // namespace engine
