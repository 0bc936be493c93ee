/*
 * Reads JSON manifests that list pictures, sheets, skeletons, particles and sounds, and answers
 * lookups by name, by kind and by expected size. addDirectory calls addFile, which calls addJson;
 * that checks a whole text through Reader into local lists and adds them to the manifest only if
 * no fault was found. entries_ holds the flat list and byName_ maps a name to its index there. The
 * two install functions give Sprite a size lookup that works without the manifest object.
 */
#include "engine/ResourceManifest.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/FileUtils.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

using Json = ResourceManifest::Json;

bool endsWith(const std::string& s, const std::string& suffix) {
    // The strict comparison refuses a name that is nothing but the suffix: "a.png" passes, ".png"
    // does not.
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool endsWithAny(const std::string& s, std::initializer_list<const char*> suffixes) {
    return std::any_of(suffixes.begin(), suffixes.end(), [&](const char* x) { return endsWith(s, x); });
}

// Collects the first fault of one manifest text, naming the entry it is in.
class Reader {
public:
    explicit Reader(std::string origin) : origin_(std::move(origin)) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Only the first fault is kept, so the checks can run on after one without testing for it at
    // each step. addJson looks at the outcome at the end.
    void fail(const std::string& where, const std::string& what) {
        if (error_.empty()) error_ = origin_ + ": " + where + ": " + what;
    }

    // Returns an empty string after a fault, and callers skip further checks on an empty value. An
    // entry that is not an object also ends here, since find then reports no such key.
    std::string text(const Json& e, const char* key, const std::string& where) {
        auto it = e.find(key);
        if (it == e.end() || !it->is_string() || it->get<std::string>().empty()) {
            fail(where, std::string("needs a text \"") + key + "\"");
            return {};
        }
        return it->get<std::string>();
    }

    // "size": [width, height], both whole and positive.
    Size size(const Json& e, const std::string& where) {
        // The type is tested before the value is read, and a number written with a decimal point
        // is not whole: [64, 32] passes, [64.0, 32] fails.
        auto it = e.find("size");
        if (it == e.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() ||
            !(*it)[1].is_number_integer() || (*it)[0].get<int>() <= 0 || (*it)[1].get<int>() <= 0) {
            fail(where, "needs \"size\": [width, height] in whole pixels");
            return {};
        }
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }

    // Every drawn entry says whether the screen fixes its size or the size was chosen here.
    void sizeBy(const Json& e, const std::string& where) {
        auto it = e.find("sizeBy");
        if (it == e.end() || !it->is_string() || (*it != "layout" && *it != "choice"))
            fail(where, "needs \"sizeBy\": \"layout\" or \"choice\"");
    }

    void picturePath(const std::string& path, const std::string& where) {
        if (!path.empty() && !endsWithAny(path, {".png", ".jpg"})) fail(where, "a picture path ends in .png or .jpg");
    }

    // A missing section is allowed and gives null without a fault; a section of the wrong type
    // gives null with one. The pointer refers into root and is valid only as long as root is.
    const Json* array(const Json& root, const char* key) {
        auto it = root.find(key);
        if (it == root.end()) return nullptr;
        if (!it->is_array()) {
            fail(key, "must be a list");
            return nullptr;
        }
        return &*it;
    }

private:
    std::string origin_;
    std::string error_;
};

}  // namespace

// Takes in all of the text or nothing: on failure the manifest stays as it was. Parse errors are
// caught here and returned as a Status.
Status ResourceManifest::addJson(const std::string& text, const std::string& origin) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return Status::failure(origin + ": not JSON: " + e.what());
    }
    if (!root.is_object()) return Status::failure(origin + ": the manifest is a JSON object");

    Reader in(origin);
    static const std::set<std::string> sections = {"about", "pictures", "sheets", "skeletons", "particles", "sounds"};
    // An unknown section is a fault, so a misspelt "picture" is reported instead of its entries
    // being dropped in silence.
    for (auto& [key, value] : root.items()) {
        if (!sections.count(key)) in.fail(key, "unknown section");
    }

    std::vector<Entry> entries;
    std::vector<Sheet> sheets;
    std::vector<Skeleton> skeletons;
    std::vector<Particles> particles;
    // Each entry carries its own copy of the JSON it came from, so root may go away afterwards.
    // owner is the name of the file the entry belongs to, or empty.
    auto add = [&](std::string name, Kind kind, Size size, std::string owner, const Json& data) {
        entries.push_back({std::move(name), kind, size, std::move(owner), data});
    };

    if (const Json* pictures = in.array(root, "pictures")) {
        for (size_t i = 0; i < pictures->size(); ++i) {
            const Json& e = (*pictures)[i];
            std::string where = "pictures[" + std::to_string(i) + "]";
            std::string path = in.text(e, "path", where);
            // Faults are reported by position, such as pictures[0], until the path is known, and
            // by path from then on.
            if (!path.empty()) where = path;
            in.picturePath(path, where);
            Size size = in.size(e, where);
            in.sizeBy(e, where);
            in.text(e, "draw", where);
            add(path, Kind::Picture, size, "", e);
        }
    }

    if (const Json* list = in.array(root, "sheets")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& s = (*list)[i];
            std::string where = "sheets[" + std::to_string(i) + "]";
            Sheet sheet;
            sheet.plist = in.text(s, "plist", where);
            sheet.texture = in.text(s, "texture", where);
            if (!sheet.plist.empty()) where = sheet.plist;
            if (!sheet.plist.empty() && !endsWith(sheet.plist, ".plist")) in.fail(where, "a frame list ends in .plist");
            in.picturePath(sheet.texture, where);
            if (auto ts = s.find("textureSize"); ts != s.end()) {
                // Reader::size looks for a key named "size", so the value is wrapped in a small
                // object to pass through the same check. textureSize is optional; without it the
                // size stays at its default.
                Json holder = {{"size", *ts}};
                sheet.textureSize = in.size(holder, where + " textureSize");
            }
            auto frames = s.find("frames");
            if (frames == s.end() || !frames->is_array() || frames->empty()) {
                in.fail(where, "needs a list of \"frames\"");
                // Skipping the rest of this sheet loses nothing, because the fault just recorded
                // already keeps the whole text from being added.
                continue;
            }
            for (size_t j = 0; j < frames->size(); ++j) {
                const Json& f = (*frames)[j];
                std::string fwhere = where + " frames[" + std::to_string(j) + "]";
                std::string name = in.text(f, "name", fwhere);
                if (!name.empty()) fwhere = where + " " + name;
                if (!name.empty() && name[0] == '#') in.fail(fwhere, "a frame name is written without \"#\"");
                Size size = in.size(f, fwhere);
                in.sizeBy(f, fwhere);
                in.text(f, "draw", fwhere);
                // Frames are entered with a leading "#", so the frame "coin" is found as "#coin",
                // while sheet.frames keeps the plain name. The same frame name in two sheets
                // therefore counts as a duplicate.
                add("#" + name, Kind::Frame, size, sheet.plist, f);
                sheet.frames.push_back(name);
            }
            // The frames have entries of their own, so the sheet's data is a copy without them.
            Json data = s;
            data.erase("frames");
            sheet.data = data;
            // These calls read the sheet's fields and must come before the sheet is moved into the
            // list.
            add(sheet.plist, Kind::SheetList, {}, "", data);
            add(sheet.texture, Kind::SheetTexture, sheet.textureSize, sheet.plist, data);
            sheets.push_back(std::move(sheet));
        }
    }

    if (const Json* list = in.array(root, "skeletons")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& s = (*list)[i];
            std::string where = "skeletons[" + std::to_string(i) + "]";
            Skeleton sk;
            sk.name = in.text(s, "name", where);
            if (!sk.name.empty()) where = sk.name;
            sk.skeleton = in.text(s, "skeleton", where);
            sk.atlas = in.text(s, "atlas", where);
            sk.texture = in.text(s, "texture", where);
            sk.animation = in.text(s, "animation", where);
            in.picturePath(sk.texture, where);
            sk.size = in.size(s, where);
            in.sizeBy(s, where);
            in.text(s, "draw", where);
            sk.data = s;
            // One record gives three entries. The skeleton file owns the atlas and the texture,
            // and only the texture carries the size.
            add(sk.skeleton, Kind::SkeletonFile, {}, "", s);
            add(sk.atlas, Kind::AtlasFile, {}, sk.skeleton, s);
            add(sk.texture, Kind::SkeletonTexture, sk.size, sk.skeleton, s);
            skeletons.push_back(std::move(sk));
        }
    }

    if (const Json* list = in.array(root, "particles")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& p = (*list)[i];
            std::string where = "particles[" + std::to_string(i) + "]";
            Particles ps;
            ps.plist = in.text(p, "plist", where);
            if (!ps.plist.empty()) where = ps.plist;
            if (!ps.plist.empty() && !endsWith(ps.plist, ".plist")) in.fail(where, "a particle definition ends in .plist");
            ps.texture = in.text(p, "texture", where);
            in.picturePath(ps.texture, where);
            ps.size = in.size(p, where);
            in.sizeBy(p, where);
            in.text(p, "draw", where);
            // The engine reads no definition without these two; every value is a number.
            auto emitter = p.find("emitter");
            if (emitter == p.end() || !emitter->is_object() || !emitter->contains("maxParticles") ||
                !emitter->contains("particleLifespan")) {
                in.fail(where, "needs an \"emitter\" with at least maxParticles and particleLifespan");
            } else {
                for (auto& [key, value] : emitter->items())
                    if (!value.is_number()) in.fail(where, "emitter " + key + " is not a number");
                ps.emitter = *emitter;
            }
            ps.data = p;
            // The definition file owns its picture, and the size belongs to the picture alone.
            add(ps.plist, Kind::ParticleFile, {}, "", p);
            add(ps.texture, Kind::ParticleTexture, ps.size, ps.plist, p);
            particles.push_back(std::move(ps));
        }
    }

    if (const Json* list = in.array(root, "sounds")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& s = (*list)[i];
            std::string where = "sounds[" + std::to_string(i) + "]";
            std::string path = in.text(s, "path", where);
            if (!path.empty()) where = path;
            if (!path.empty() && !endsWithAny(path, {".ogg", ".mp3", ".wav"}))
                in.fail(where, "a sound path ends in .ogg, .mp3 or .wav");
            auto notes = s.find("notes");
            if (notes == s.end() || !notes->is_array() || notes->empty()) in.fail(where, "needs a list of \"notes\"");
            // Sounds have no size, so sizeOf returns an empty one for them.
            add(path, Kind::Sound, {}, "", s);
        }
    }

    // One name, one picture: a second entry under the same name would make the size lookup and the
    // generated file depend on the order the manifests are read in.
    std::set<std::string> seen;
    // byName_ covers what earlier texts added and seen covers this one. Files named inside records
    // count too, so two skeletons that share one atlas are refused.
    for (const Entry& e : entries) {
        if (in.failed()) break;
        if (byName_.count(e.name) || !seen.insert(e.name).second) in.fail(e.name, "listed twice");
    }
    if (in.failed()) return Status::failure(in.error());

    for (Entry& e : entries) {
        // The size before the push is the index the entry is about to get. The name must be read
        // before the entry is moved from. Indices are stored because pointers would go stale when
        // the vector grows.
        byName_[e.name] = entries_.size();
        entries_.push_back(std::move(e));
    }
    for (Sheet& s : sheets) sheets_.push_back(std::move(s));
    for (Skeleton& s : skeletons) skeletons_.push_back(std::move(s));
    for (Particles& p : particles) particles_.push_back(std::move(p));
    return Status::success();
}

// The path serves as the origin, so a fault in the text names its file.
Status ResourceManifest::addFile(const std::string& path) {
    auto content = FileUtils::getInstance().getStringFromFile(path);
    if (!content.ok) return Status::failure(content.error);
    return addJson(content.value, path);
}

// Reads only the .json files directly in the folder and stops at the first that fails; those read
// before it stay added. A folder without any is a failure too, so a wrong path does not pass for
// an empty manifest.
Status ResourceManifest::addDirectory(const std::string& folder) {
    auto listing = FileUtils::getInstance().listDirectory(folder);
    if (!listing.ok) return Status::failure(listing.error);
    int added = 0;
    for (const auto& entry : listing.value) {  // already in name order
        if (entry.kind != FileUtils::EntryKind::File || !endsWith(entry.name, ".json")) continue;
        if (Status s = addFile(folder + "/" + entry.name); !s) return s;
        ++added;
    }
    if (added == 0) return Status::failure("no manifest files in '" + folder + "'");
    return Status::success();
}

// The pointer leads into entries_, so adding another manifest may invalidate it. The same goes for
// those from entriesOfKind.
const ResourceManifest::Entry* ResourceManifest::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

// An unknown name and an entry without a size give the same empty result; use find to tell them
// apart.
Size ResourceManifest::sizeOf(const std::string& name) const {
    const Entry* e = find(name);
    return e ? e->size : Size{};
}

std::vector<const ResourceManifest::Entry*> ResourceManifest::entriesOfKind(Kind kind) const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries_)
        if (e.kind == kind) out.push_back(&e);
    return out;
}

namespace {

using SizeTable = std::unordered_map<std::string, Size>;

// Entries without a positive size, such as sounds and frame lists, are left out; sizeIn gives an
// empty size for them anyway.
SizeTable sizesOf(const std::vector<ResourceManifest::Entry>& entries) {
    SizeTable sizes;
    for (const auto& e : entries)
        if (e.size.width > 0 && e.size.height > 0) sizes[e.name] = e.size;
    return sizes;
}

Size sizeIn(const SizeTable& sizes, const std::string& name) {
    auto it = sizes.find(name);
    return it == sizes.end() ? Size{} : it->second;
}

}  // namespace

void ResourceManifest::installAsExpectedSizeLookup() const {
    // The lookup owns a copy of the sizes, so it keeps working after the manifest is gone. Entries
    // added later are not seen until this is called again.
    auto sizes = std::make_shared<SizeTable>(sizesOf(entries_));
    Sprite::setExpectedSizeLookup([sizes](const std::string& name) { return sizeIn(*sizes, name); });
}

// Puts off reading until a size is first asked for. The files are tried in order and the first
// that loads supplies the whole table; the rest are not read.
void ResourceManifest::installExpectedSizeLookupFrom(std::vector<std::string> files) {
    struct Pending {
        std::vector<std::string> files;
        std::optional<SizeTable> sizes;
    };
    // Shared, so that copies of the lookup function use the same table and the files are not read
    // once per copy.
    auto pending = std::make_shared<Pending>();
    pending->files = std::move(files);
    Sprite::setExpectedSizeLookup([pending](const std::string& name) {
        if (!pending->sizes) {
            // Filled with an empty table before the files are tried. If none loads, that table
            // stays and later lookups return an empty size without trying again.
            pending->sizes.emplace();
            for (const auto& file : pending->files) {
                // A fresh manifest for each file, so the table holds the entries of one file
                // alone.
                ResourceManifest manifest;
                if (manifest.addFile(file)) {
                    pending->sizes = sizesOf(manifest.entries());
                    break;
                }
            }
        }
        return sizeIn(*pending->sizes, name);
    });
}

}  // namespace engine
