#include "ResourceGenerator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ParticleWriter.h"
#include "SheetWriter.h"
#include "SkeletonWriter.h"
#include "SoundSynth.h"

namespace resgen {

namespace fs = std::filesystem;
using engine::ResourceManifest;
using engine::Status;

namespace {

// The Ogg stream serial of a sound, from its path: the same file every build.
int serialFor(const std::string& path) {
    uint32_t h = 2166136261u;
    for (unsigned char c : path) h = (h ^ c) * 16777619u;
    return static_cast<int>(h & 0x7FFFFFFF);
}

}  // namespace

ResourceGenerator::ResourceGenerator(const ResourceManifest& manifest, std::string outDir)
    : manifest_(manifest), outDir_(std::move(outDir)), painter_(fonts_) {}

std::string ResourceGenerator::target(const std::string& relative) {
    fs::path p = fs::path(outDir_) / relative;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    return p.string();
}

Status ResourceGenerator::writeText(const std::string& relative, const std::string& text) {
    std::string path = target(relative);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return Status::failure(path + ": cannot write");
    return Status::success();
}

Status ResourceGenerator::drawn(const Json& data, engine::Size size, const std::string& name, Canvas& out) {
    std::string kind = data.value("draw", "");
    if (!Painter::knowsKind(kind)) return Status::failure(name + ": unknown draw kind \"" + kind + "\"");
    out = Canvas(static_cast<int>(size.width), static_cast<int>(size.height));
    Status s = painter_.paint(data, out);
    if (!s) return Status::failure(name + ": " + s.error);
    return Status::success();
}

Status ResourceGenerator::picture(const ResourceManifest::Entry& e) {
    Canvas canvas;
    if (Status s = drawn(e.data, e.size, e.name, canvas); !s) return s;
    std::string error;
    if (!canvas.savePng(target(e.name), error)) return Status::failure(e.name + ": " + error);
    ++counts_.pictures;
    return Status::success();
}

Status ResourceGenerator::sheet(const ResourceManifest::Sheet& s, Json& merged) {
    std::vector<SheetWriter::Frame> frames;
    Json frameData = Json::array();
    for (const std::string& name : s.frames) {
        const ResourceManifest::Entry* e = manifest_.find("#" + name);
        SheetWriter::Frame f{name, {}};
        if (Status st = drawn(e->data, e->size, s.plist + " " + name, f.picture); !st) return st;
        frames.push_back(std::move(f));
        frameData.push_back(e->data);
    }
    int width = 0, height = 0;
    std::string plist = target(s.plist);
    if (Status st = SheetWriter::write(frames, plist, target(s.texture), width, height); !st) return st;
    Json entry = s.data;
    entry["textureSize"] = {width, height};
    entry["frames"] = frameData;
    merged.push_back(entry);
    ++counts_.sheets;
    counts_.frames += static_cast<int>(frames.size());
    return Status::success();
}

Status ResourceGenerator::skeleton(const ResourceManifest::Skeleton& s) {
    std::string motion = s.data.value("motion", "bob");
    if (!SkeletonWriter::knowsMotion(motion)) return Status::failure(s.name + ": unknown motion \"" + motion + "\"");
    Canvas canvas;
    if (Status st = drawn(s.data, s.size, s.name, canvas); !st) return st;
    std::string error;
    if (!canvas.savePng(target(s.texture), error)) return Status::failure(s.texture + ": " + error);
    if (Status st = writeText(s.skeleton, SkeletonWriter::skeleton(s)); !st) return st;
    if (Status st = writeText(s.atlas, SkeletonWriter::atlas(s)); !st) return st;
    ++counts_.skeletons;
    return Status::success();
}

Status ResourceGenerator::particles(const ResourceManifest::Particles& p) {
    Canvas canvas;
    if (Status st = drawn(p.data, p.size, p.texture, canvas); !st) return st;
    std::string error;
    if (!canvas.savePng(target(p.texture), error)) return Status::failure(p.texture + ": " + error);
    if (Status st = writeText(p.plist, ParticleWriter::definition(p)); !st) return st;
    ++counts_.particles;
    return Status::success();
}

Status ResourceGenerator::sound(const ResourceManifest::Entry& e) {
    std::vector<SoundSynth::Note> notes;
    for (const Json& n : e.data.at("notes")) {
        if (!n.is_array() || n.size() != 2 || !n[0].is_number() || !n[1].is_number() || n[0].get<float>() < 0 ||
            n[1].get<float>() <= 0)
            return Status::failure(e.name + ": a note is [frequency in Hz, seconds]");
        notes.push_back({n[0].get<float>(), n[1].get<float>()});
    }
    std::string wave = e.data.value("wave", "sine");
    if (wave != "sine" && wave != "noise") return Status::failure(e.name + ": a wave is sine or noise");
    auto samples = SoundSynth::synthesise(notes, wave == "noise" ? SoundSynth::Wave::Noise : SoundSynth::Wave::Sine,
                                          e.data.value("volume", 0.5f));
    if (Status st = SoundSynth::writeOgg(target(e.name), samples, serialFor(e.name)); !st) return st;
    ++counts_.sounds;
    return Status::success();
}

Status ResourceGenerator::run() {
    if (!fonts_.available())
        std::fprintf(stderr, "resgen: no TrueType font found; the pictures are drawn without their texts\n");
    Json merged;
    merged["about"] = {"Written by the build from the manifest files under res/manifest/; do not edit."};
    merged["pictures"] = Json::array();
    merged["sheets"] = Json::array();
    merged["skeletons"] = Json::array();
    merged["particles"] = Json::array();
    merged["sounds"] = Json::array();

    for (const auto* e : manifest_.entriesOfKind(ResourceManifest::Kind::Picture)) {
        if (Status s = picture(*e); !s) return s;
        merged["pictures"].push_back(e->data);
    }
    for (const auto& s : manifest_.sheets()) {
        if (Status st = sheet(s, merged["sheets"]); !st) return st;
    }
    for (const auto& s : manifest_.skeletons()) {
        if (Status st = skeleton(s); !st) return st;
        merged["skeletons"].push_back(s.data);
    }
    for (const auto& p : manifest_.particles()) {
        if (Status st = particles(p); !st) return st;
        merged["particles"].push_back(p.data);
    }
    for (const auto* e : manifest_.entriesOfKind(ResourceManifest::Kind::Sound)) {
        if (Status s = sound(*e); !s) return s;
        merged["sounds"].push_back(e->data);
    }
    // Written last: its presence says every file above was written.
    return writeText(ResourceManifest::GENERATED_FILE, merged.dump(1) + "\n");
}

}  // namespace resgen
