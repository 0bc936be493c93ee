/*
 * Looks for font files at fixed paths, builds a regular and a bold family from them, and hands out
 * SDL_ttf fonts. familyFor turns a name into a family, font opens one of its faces at a size, and
 * hasGlyph asks whether a face covers a character; the last two share open, which maps a file once
 * for all sizes. Fonts stay cached until the destructor, so callers must not close them. The
 * caches have no lock, so calls must not overlap across threads.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/FileUtils.h"

namespace engine {

namespace {

// Rows follow the order of FontFace, and within a row the first file that exists wins. Each row
// needs four slots, padded with null, because firstExisting reads exactly four.
const char* const kRegular[FONT_FACE_COUNT][4] = {
    {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     "/usr/share/fonts/truetype/freefont/FreeSans.ttf", nullptr},
    {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSerifDevanagari-Regular.ttf",
     "/usr/share/fonts/truetype/freefont/FreeSans.ttf", nullptr},
    {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
     "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", nullptr},
};

// The last row is empty, so bold Han text takes the regular family's Han file through fillGaps.
const char* const kBold[FONT_FACE_COUNT][4] = {
    {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
     "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf", nullptr},
    {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf",
     "/usr/share/fonts/truetype/noto/NotoSerifDevanagari-Bold.ttf", nullptr, nullptr},
    {"/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
     "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf", nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
};

std::string firstExisting(const char* const* candidates) {
    for (int i = 0; i < 4; ++i) {
        if (!candidates[i]) continue;
        // Passing an error code keeps an unreadable path from throwing; it simply counts as not
        // there.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidates[i], ec)) return candidates[i];
    }
    return {};
}

// Fills the faces that have no file with the nearest one that has: the Latin face first, then any.
void fillGaps(FontFamily& f, const FontFamily* fallback) {
    // The fallback goes first, face by face, so a missing bold Arabic becomes regular Arabic and
    // not bold Latin, which may lack the script.
    for (int i = 0; i < FONT_FACE_COUNT; ++i)
        if (f.paths[i].empty() && fallback) f.paths[i] = fallback->paths[i];
    std::string any;
    for (auto& p : f.paths)
        if (!p.empty()) {
            any = p;
            break;
        }
    if (!f.paths[0].empty()) any = f.paths[0];
    // When no face has a file, `any` is still empty and so are all the paths.
    for (auto& p : f.paths)
        if (p.empty()) p = any;
}

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "fonts: the font rasteriser did not start: %s\n", TTF_GetError());
        // available_ stays false and the families stay empty, so font returns null and hasGlyph
        // false from then on.
        return;
    }
    for (int i = 0; i < FONT_FACE_COUNT; ++i) {
        regularFamily_.paths[i] = firstExisting(kRegular[i]);
        boldFamily_.paths[i] = firstExisting(kBold[i]);
    }
    // The regular family must be complete before it serves as the fallback for the bold one.
    // Afterwards its first path is empty only if no regular face was found, which is why testing
    // that one path decides available_.
    fillGaps(regularFamily_, nullptr);
    boldFamily_.bold = true;
    fillGaps(boldFamily_, &regularFamily_);
    available_ = !regularFamily_.paths[0].empty();
    if (!available_) std::fprintf(stderr, "fonts: no font file found; text will not be drawn\n");
}

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : open_) TTF_CloseFont(f);
    for (auto& [key, f] : probes_) TTF_CloseFont(f);
    open_.clear();
    probes_.clear();
    for (auto& [path, m] : files_)
        if (m.data) munmap(m.data, m.size);
    files_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

// The reference stays valid for the library's lifetime, since map entries do not move and none are
// erased. For "title-bold.ttf" the bold family is copied and, if the search paths hold the file,
// only its Latin path is replaced; the other scripts keep the machine's bold faces.
const FontFamily& FontLibrary::familyFor(const std::string& fontName) {
    auto it = byName_.find(fontName);
    if (it != byName_.end()) return it->second;
    bool bold = lower(fontName).find("bold") != std::string::npos;
    FontFamily family = bold ? boldFamily_ : regularFamily_;
    std::string ext = lower(std::filesystem::path(fontName).extension().string());
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") {
        std::string full = FileUtils::getInstance().fullPathForFilename(fontName);
        if (!full.empty()) family.paths[static_cast<int>(FontFace::Latin)] = full;
    }
    return byName_.emplace(fontName, family).first->second;
}

TTF_Font* FontLibrary::font(const FontFamily& family, FontFace face, int pixelSize) {
    if (!available_) return nullptr;
    const std::string& path = family.paths[static_cast<int>(face)];
    if (path.empty()) return nullptr;
    // Clamped before the key is made, so requests for 2000 and 1024 share one cached font, and 0
    // opens at size 1.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_pair(path, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* f = open(path, pixelSize);
    if (!f) std::fprintf(stderr, "fonts: cannot open %s: %s\n", path.c_str(), TTF_GetError());
    // A null result is cached too, so a file that fails to open is reported once per size and not
    // retried on every draw.
    open_.emplace(key, f);
    return f;
}

TTF_Font* FontLibrary::open(const std::string& path, int pixelSize) {
    auto it = files_.find(path);
    if (it == files_.end()) {
        Mapped m;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
            void* at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) m = {at, static_cast<size_t>(st.st_size)};
        }
        // The mapping stays valid after its descriptor is closed.
        if (fd >= 0) close(fd);
        // Stored even when mapping failed; the null data then sends later calls straight to
        // opening by name.
        it = files_.emplace(path, m).first;
    }
    // A file that could not be mapped is opened by name, as the rasteriser reads any file.
    if (!it->second.data) return TTF_OpenFont(path.c_str(), pixelSize);
    SDL_RWops* rw = SDL_RWFromConstMem(it->second.data, static_cast<int>(it->second.size));
    // The 1 makes SDL_ttf free the stream along with the font. The stream does not own the mapped
    // bytes, so other sizes of the same file go on reading them.
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

bool FontLibrary::hasGlyph(const FontFamily& family, FontFace face, uint32_t codePoint) {
    if (!available_) return false;
    const std::string& path = family.paths[static_cast<int>(face)];
    auto it = probes_.find(path);
    // Glyph coverage does not depend on size, so one font at size 16 answers for the whole file. A
    // failed open is kept as null and reads as no glyph.
    if (it == probes_.end()) it = probes_.emplace(path, open(path, 16)).first;
    return it->second && TTF_GlyphIsProvided32(it->second, codePoint) != 0;
}

}  // namespace engine
