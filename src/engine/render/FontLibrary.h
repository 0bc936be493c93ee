#pragma once
// The fonts text is drawn with. No one font covers every script the game shows, so text is set in
// a family of faces: one for Latin (and everything else it covers), one each for Devanagari, Arabic
// and Chinese. The faces are found by path on the machine through a list of fallbacks; a face that
// is missing falls back to another one that is there, and with no font at all text is measured by
// estimate and drawn as nothing, never a crash.
#include <map>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontFace { Latin = 0, Devanagari = 1, Arabic = 2, Han = 3 };
constexpr int FONT_FACE_COUNT = 4;

// Which files make one family: the faces by script, regular or bold.
struct FontFamily {
    std::string paths[FONT_FACE_COUNT];
    bool bold = false;
    bool operator<(const FontFamily& o) const {
        for (int i = 0; i < FONT_FACE_COUNT; ++i)
            if (paths[i] != o.paths[i]) return paths[i] < o.paths[i];
        return bold < o.bold;
    }
};

class FontLibrary {
public:
    // The process-wide library (starts the font rasteriser on first use).
    static FontLibrary& shared();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when no font file at all was found (or the rasteriser did not start).
    bool available() const { return available_; }

    // The family for a label's font name. A name that resolves to a font file through the search
    // paths becomes the Latin face; a name containing "bold" picks the bold faces; any other name
    // (a font of another platform, say) maps to the machine's own family.
    const FontFamily& familyFor(const std::string& fontName);
    // An open font of the family's face at a pixel size; null when not available.
    TTF_Font* font(const FontFamily& family, FontFace face, int pixelSize);
    // Whether the face's file has a glyph for the code point.
    bool hasGlyph(const FontFamily& family, FontFace face, uint32_t codePoint);

    // The files found for the default family (for logs and tests).
    const FontFamily& defaultFamily(bool bold) const { return bold ? boldFamily_ : regularFamily_; }

private:
    FontLibrary();
    // The font file opened at a size, read from the file's bytes mapped into memory once: the
    // rasteriser reads a font in many small pieces as it needs glyphs, each a seek and a read of
    // the file when it is opened by name (some thousands of system calls for a screen's labels).
    TTF_Font* open(const std::string& path, int pixelSize);
    struct Mapped {
        void* data = nullptr;
        size_t size = 0;
    };

    bool available_ = false;
    FontFamily regularFamily_;
    FontFamily boldFamily_;
    std::map<std::string, FontFamily> byName_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    // One small font per file, kept for glyph coverage questions.
    std::map<std::string, TTF_Font*> probes_;
    // Unmapped after every font that reads them is closed.
    std::map<std::string, Mapped> files_;
};

}  // namespace engine
