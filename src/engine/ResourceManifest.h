#pragma once
// The list of every picture, sheet frame, skeleton file and sound that the build generates, with
// the size in pixels each picture is drawn at. The build writes the pictures from it; at run time
// it tells the engine how big a missing picture would have been, so a placeholder takes the place
// the screen laid out for it instead of collapsing to nothing.
//
// Manifest files are JSON objects with the arrays "pictures", "sheets", "skeletons", "particles"
// and "sounds" (res/README.md describes each entry). Several files may be added; a name listed twice is an
// error, because a frame or a path names exactly one picture for the whole program.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Geometry.h"
#include "engine/Status.h"

namespace engine {

class ResourceManifest {
public:
    using Json = nlohmann::ordered_json;

    // The merged manifest the build writes beside the generated resources.
    static constexpr const char* GENERATED_FILE = "resource_manifest.json";

    enum class Kind {
        Picture,
        Frame,
        SheetList,
        SheetTexture,
        SkeletonFile,
        AtlasFile,
        SkeletonTexture,
        ParticleFile,
        ParticleTexture,
        Sound
    };

    struct Entry {
        std::string name;   // a path, or "#" + frame name for a sheet frame
        Kind kind = Kind::Picture;
        Size size;          // pixels; zero for frame lists, skeleton and atlas files and sounds
        std::string owner;  // the frame list of a frame or sheet texture; the skeleton file of its atlas and texture
        Json data;          // the entry as written, with its drawing instructions
    };

    struct Sheet {
        std::string plist;
        std::string texture;
        Size textureSize;                 // known once the build has packed the sheet
        std::vector<std::string> frames;  // frame names without "#", in manifest order
        Json data;
    };

    struct Skeleton {
        std::string name;
        std::string skeleton;   // bones, slots and the animation
        std::string atlas;      // the texture's regions
        std::string texture;
        std::string animation;  // the one looping animation
        Size size;              // the texture's size
        Json data;
    };

    struct Particles {
        std::string plist;    // the particle definition
        std::string texture;  // the particle's picture
        Size size;            // the picture's size
        Json emitter;         // the definition's numbers by their keys
        Json data;
    };

    // Adds the entries of one manifest's text. On failure nothing of that text is added.
    Status addJson(const std::string& text, const std::string& origin = "manifest");
    // A file looked up through FileUtils (an absolute path or a name in the search paths).
    Status addFile(const std::string& path);
    // Every "*.json" file of a folder, in name order.
    Status addDirectory(const std::string& folder);

    // By path, or by "#frame" for a sheet frame; null when the manifest does not list it. The
    // pointer stays valid until the next add.
    const Entry* find(const std::string& name) const;
    bool contains(const std::string& name) const { return find(name) != nullptr; }
    // The listed size, or an empty size for a name that is not listed or has no size.
    Size sizeOf(const std::string& name) const;

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<Sheet>& sheets() const { return sheets_; }
    const std::vector<Skeleton>& skeletons() const { return skeletons_; }
    const std::vector<Particles>& particles() const { return particles_; }
    std::vector<const Entry*> entriesOfKind(Kind kind) const;

    // Makes the sprite placeholders take the sizes listed here. The lookup keeps its own copy of
    // the sizes, so this manifest may go away afterwards.
    void installAsExpectedSizeLookup() const;
    // The same from the first of `files` that reads and adds cleanly, read when the first
    // placeholder asks for its size: a run whose pictures are all there never parses the manifest.
    static void installExpectedSizeLookupFrom(std::vector<std::string> files);

private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t> byName_;
    std::vector<Sheet> sheets_;
    std::vector<Skeleton> skeletons_;
    std::vector<Particles> particles_;
};

}  // namespace engine
