/*
 * Turns a property list of numbers into a running particle emitter. ParticleDefinition::load finds
 * and reads the file, parse fills the definition, and ParticleSystem::create puts it in a node
 * seeded from the file name. From then on update emits particles, moves and ages the living ones
 * and drops the dead, while draw passes the node to the renderer. valid_ says that a definition is
 * in place and active_ that emission is on; a stopped system still moves the particles it has
 * left.
 */
#include "engine/ParticleSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unordered_set>

#include "engine/FileUtils.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// The set lives as long as the process, so a broken file used by many emitters is reported once
// per distinct line.
void logOnce(const std::string& line) {
    static std::unordered_set<std::string> seen;
    if (seen.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

Result<ParticleDefinition> ParticleDefinition::parse(const std::string& text, const std::string& baseDir) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return Result<ParticleDefinition>::failure("not a property list");
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return Result<ParticleDefinition>::failure("no dictionary in the property list");
    std::map<std::string, std::string> v;
    // A property list alternates key and value as siblings, so the value is the node right after
    // its key. A repeated key keeps its last value.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node val = k.next_sibling();
        if (!val) break;
        std::string name = val.name();
        // A boolean is an empty element whose name is the value, so it is stored as text "1" or
        // "0" that num can read.
        if (name == "true" || name == "false") v[k.text().get()] = name == "true" ? "1" : "0";
        else v[k.text().get()] = val.text().get();
    }
    if (!v.count("maxParticles") || !v.count("particleLifespan"))
        return Result<ParticleDefinition>::failure("not a particle definition (no maxParticles or particleLifespan)");
    // A key that is missing, empty or does not start with a number gives the fallback. Trailing
    // text is ignored: "12px" reads as 12.
    auto num = [&](const char* key, float fallback) {
        auto it = v.find(key);
        if (it == v.end() || it->second.empty()) return fallback;
        char* end = nullptr;
        float f = std::strtof(it->second.c_str(), &end);
        return end == it->second.c_str() ? fallback : f;
    };
    // Channels fall back one by one: with only startColorRed given, green, blue and alpha keep the
    // fallback's values.
    auto colour = [&](const char* prefix, Color4F fallback) {
        std::string p = prefix;
        return Color4F{num((p + "Red").c_str(), fallback.r), num((p + "Green").c_str(), fallback.g),
                       num((p + "Blue").c_str(), fallback.b), num((p + "Alpha").c_str(), fallback.a)};
    };
    ParticleDefinition d;
    // Bounds the memory reserved and the work per frame: a file asking for 9000 particles gets
    // 5000.
    d.maxParticles = std::clamp(static_cast<int>(num("maxParticles", 100)), 0, 5000);
    d.duration = num("duration", -1);
    d.life = std::max(0.f, num("particleLifespan", 1));
    d.lifeVar = num("particleLifespanVariance", 0);
    d.emissionRate = num("emissionRate", 0);
    d.speed = num("speed", 0);
    d.speedVar = num("speedVariance", 0);
    d.angle = num("angle", 90);
    d.angleVar = num("angleVariance", 0);
    d.gravity = {num("gravityx", 0), num("gravityy", 0)};
    d.positionVar = {num("sourcePositionVariancex", 0), num("sourcePositionVariancey", 0)};
    d.radialAccel = num("radialAcceleration", 0);
    d.radialAccelVar = num("radialAccelVariance", 0);
    d.tangentialAccel = num("tangentialAcceleration", 0);
    d.tangentialAccelVar = num("tangentialAccelVariance", 0);
    d.startColor = colour("startColor", {1, 1, 1, 1});
    d.startColorVar = colour("startColorVariance", {0, 0, 0, 0});
    d.endColor = colour("finishColor", {1, 1, 1, 0});
    d.endColorVar = colour("finishColorVariance", {0, 0, 0, 0});
    d.startSize = num("startParticleSize", 16);
    d.startSizeVar = num("startParticleSizeVariance", 0);
    // A negative end size is the mark for no size change; emit tests for it.
    d.endSize = num("finishParticleSize", -1);
    d.endSizeVar = num("finishParticleSizeVariance", 0);
    d.startSpin = num("rotationStart", 0);
    d.startSpinVar = num("rotationStartVariance", 0);
    d.endSpin = num("rotationEnd", 0);
    d.endSpinVar = num("rotationEndVariance", 0);
    // A destination factor of one (1) is additive light.
    d.additive = static_cast<int>(num("blendFuncDestination", 771)) == 1;
    auto tex = v.find("textureFileName");
    if (tex != v.end() && !tex->second.empty()) {
        std::error_code ec;
        // The picture beside the definition wins over one of the same name found through the
        // search in FileUtils. The error_code overload keeps a failed file check from throwing.
        auto local = std::filesystem::path(baseDir) / tex->second;
        if (!baseDir.empty() && std::filesystem::is_regular_file(local, ec)) d.texturePath = local.string();
        else d.texturePath = FileUtils::getInstance().fullPathForFilename(tex->second);
    }
    return Result<ParticleDefinition>::success(d);
}

Result<ParticleDefinition> ParticleDefinition::load(const std::string& file) {
    auto& fu = FileUtils::getInstance();
    std::string full = fu.fullPathForFilename(file);
    if (full.empty()) return Result<ParticleDefinition>::failure("particle definition not found: " + file);
    auto text = fu.getStringFromFile(full);
    if (!text) return Result<ParticleDefinition>::failure("particle definition unreadable: " + file + ": " + text.error);
    auto def = parse(text.value, std::filesystem::path(full).parent_path().string());
    // parse knows only the text, so the file name is put in front of its error here.
    if (!def) def.error = "particle definition " + file + ": " + def.error;
    return def;
}

// Returns a node even when loading fails. That node keeps valid_ false, which makes update and
// resetSystem return at once, and active_ is cleared because it starts out true.
std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    auto def = ParticleDefinition::load(file);
    uint32_t seed = 2166136261u;
    // Hashes the file name into the seed, so the same name gives the same random sequence on each
    // run.
    for (unsigned char c : file) seed = (seed ^ c) * 16777619u;
    std::shared_ptr<ParticleSystem> ps;
    if (def) {
        ps = createWithDefinition(def.value, seed);
    } else {
        logOnce(def.error);
        ps = std::make_shared<ParticleSystem>();
        ps->active_ = false;
    }
    ps->file_ = file;
    return ps;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithDefinition(const ParticleDefinition& def, uint32_t seed) {
    auto ps = std::make_shared<ParticleSystem>();
    ps->def_ = def;
    // Without a rate of its own the emitter gets one that keeps it about full: 100 particles
    // living 2 seconds give 50 per second. A life of 0 gives rate 0, which also avoids the
    // division, and update then emits nothing.
    if (ps->def_.emissionRate <= 0) ps->def_.emissionRate = def.life > 0 ? def.maxParticles / def.life : 0;
    ps->valid_ = true;
    ps->rng_.seed(seed ? seed : 1);
    ps->particles_.reserve(static_cast<size_t>(def.maxParticles));
    ps->setAnchorPoint({0, 0});
    return ps;
}

// Each call advances rng_, so the order of calls in emit is part of the result for a given seed.
// Adding or moving a call there changes how effects look.
float ParticleSystem::rnd() { return std::uniform_real_distribution<float>(-1.f, 1.f)(rng_); }

void ParticleSystem::resetSystem() {
    if (!valid_) return;
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    markVisualDirty();
}

// Leaves particles_ alone, so update goes on moving them until they die. Only resetSystem turns
// emission on again.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = def_.duration;
    emitCounter_ = 0;
}

// Emission and movement both happen in update, so it has to be scheduled when the node enters the
// scene.
void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::emit() {
    const auto& d = def_;
    Particle p;
    p.timeToLive = std::max(0.f, d.life + d.lifeVar * rnd());
    // Must come before the divisions by timeToLive below. With life 1, variance 2 and a draw of
    // -0.75 the life is -0.5, clamped to 0, and no particle is made.
    if (p.timeToLive <= 0) return;
    p.pos = {d.positionVar.x * rnd(), d.positionVar.y * rnd()};
    p.startPos = {0, 0};
    // Both end colours are clamped, so the straight blend between them stays in 0..1 for the whole
    // life.
    auto channel = [&](float base, float var) { return std::clamp(base + var * rnd(), 0.f, 1.f); };
    Color4F start{channel(d.startColor.r, d.startColorVar.r), channel(d.startColor.g, d.startColorVar.g),
                  channel(d.startColor.b, d.startColorVar.b), channel(d.startColor.a, d.startColorVar.a)};
    Color4F end{channel(d.endColor.r, d.endColorVar.r), channel(d.endColor.g, d.endColorVar.g),
                channel(d.endColor.b, d.endColorVar.b), channel(d.endColor.a, d.endColorVar.a)};
    p.color = start;
    // Changes are stored per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                    (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive};
    float startSize = std::max(0.f, d.startSize + d.startSizeVar * rnd());
    p.size = startSize;
    // With a negative end size deltaSize stays 0 and no random number is drawn.
    if (d.endSize >= 0) {
        float endSize = std::max(0.f, d.endSize + d.endSizeVar * rnd());
        p.deltaSize = (endSize - startSize) / p.timeToLive;
    }
    float startSpin = d.startSpin + d.startSpinVar * rnd(), endSpin = d.endSpin + d.endSpinVar * rnd();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / p.timeToLive;
    float a = (d.angle + d.angleVar * rnd()) * kDegToRad;
    float s = d.speed + d.speedVar * rnd();
    p.dir = {std::cos(a) * s, std::sin(a) * s};
    p.radialAccel = d.radialAccel + d.radialAccelVar * rnd();
    p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVar * rnd();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (!valid_) return;
    if (active_ && def_.emissionRate > 0) {
        float rate = 1.f / def_.emissionRate;
        // Time is not saved up while the system is full; otherwise a burst would follow as soon as
        // places came free.
        if (particles_.size() < static_cast<size_t>(def_.maxParticles)) emitCounter_ += dt;
        // The remainder carries over to the next frame. At 50 per second the interval is 0.02, so
        // a dt of 0.05 emits two particles and leaves 0.01. The interval is subtracted even when
        // emit makes no particle, so the loop ends.
        while (particles_.size() < static_cast<size_t>(def_.maxParticles) && emitCounter_ > rate) {
            emit();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        // Checked after emitting, so a duration of 0 still gets one step of emission. A negative
        // duration never stops.
        if (def_.duration >= 0 && elapsed_ > def_.duration) stopSystem();
    }
    // Taken before the dead are removed, so the frame in which the last particle dies is still
    // redrawn without it.
    bool hadParticles = !particles_.empty();
    for (auto& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        Vec2 radial{0, 0};
        float len = p.pos.length();
        // At the node's origin there is no direction outwards, so both vectors stay zero instead
        // of dividing by zero. At (3, 4) radial is (0.6, 0.8) and tangential, a quarter turn
        // counter-clockwise, is (-0.8, 0.6).
        if (len > 1e-5f) radial = p.pos * (1.f / len);
        Vec2 tangential{-radial.y, radial.x};
        Vec2 acc = def_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // The velocity changes first and the position then uses the new velocity; swapping the two
        // lines would alter the paths.
        p.dir = p.dir + acc * dt;
        p.pos = p.pos + p.dir * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // Removal waits until the loop is over, because erasing inside it would invalidate its
    // iterators.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.timeToLive <= 0; }),
                     particles_.end());
    if (hadParticles || !particles_.empty()) markVisualDirty();
    // The last step on purpose of order: nothing here touches the node once it has left its
    // parent.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& r, const AffineTransform& world, const DrawState& state) {
    if (!particles_.empty()) r.drawCustom(*this, world, state);
}

}  // namespace engine
