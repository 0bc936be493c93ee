/*
 * Implements the stateless helpers on the clock, folders, nodes, texts and scene changes. Most
 * calls stand alone; the rest build on each other: mkdir resolves its path with Split before it
 * touches the disk, both folder operations ask isDirExist first, and safeRemoveNode relies on
 * checkNodeExist. Time and screen size come from the director when there is one and from fixed
 * fallbacks otherwise. Folder failures show up as a return value or a debug line, and bad input to
 * decode or tablecopy as null.
 */
#include "core/util/CoreHelpers.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/AppHooks.h"
#include "core/GlobalSettings.h"
#include "core/util/JsonCodec.h"
#include "core/util/Printf.h"
#include "engine/Base64.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace rdv {

namespace fs = std::filesystem;

namespace {

void debugEcho(const std::string& line) {
    if (settings::DEBUG <= 0) return;
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
}

// True for an empty part as well, which is how mkdir gets rid of the empty pieces that Split
// yields for leading, doubled and trailing slashes.
bool isBlank(std::string_view part) { return part.find_first_not_of(" \t") == std::string_view::npos; }

// Without a director the size is exactly 16:9, so checkScaleBg leaves every picture alone and
// getCorrectScreenWidth answers 1280.
engine::Size screenSize() {
    if (auto* d = engine::Director::peekInstance()) return d->getWinSize();
    return {1280, 720};
}

}  // namespace

// The list is kept by hand and nothing here ties it to the class, so a new helper has to be
// entered separately.
const std::vector<std::string_view>& CoreHelpers::names() {
    static const std::vector<std::string_view> list = {
        "getTime",     "isFileExist",         "isDirExist",     "mkdir",      "rmdir",
        "formatBigNumber", "decode",          "checkNodeExist", "safeRemoveNode", "formatTime",
        "formatTime1", "Split",               "tablecopy",      "encodeURI",  "enterScene",
        "outScene",    "ToBase64",            "getNum",         "setAllCascadeOpacityEnabled",
        "setImgGray",  "setNodesAlignCenter", "printVgg",       "checkScaleBg", "getCorrectScreenWidth"};
    return list;
}

double CoreHelpers::getTime() {
    if (auto* d = engine::Director::peekInstance()) return d->getClock().wallTime();
    return engine::RealClock().wallTime();
}

bool CoreHelpers::isFileExist(const std::string& path) {
    if (path.empty()) return false;
    return engine::FileUtils::getInstance().isFileExist(path);
}

// The error_code overload turns a failed lookup, such as a missing permission, into false instead
// of an exception.
bool CoreHelpers::isDirExist(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool CoreHelpers::mkdir(const std::string& path) {
    if (isDirExist(path)) return true;
    debugEcho("=====mkdir " + path);
    // Split turns the leading slash into an empty piece that is then dropped, so it has to be
    // remembered here and put back below.
    const bool absolute = !path.empty() && path.front() == '/';
    std::vector<std::string> parts;
    // The whole path is resolved before any folder is made, so a refused ".." leaves the disk
    // untouched. "/a/./b/../c" resolves to a and c, and only "/a/" and "/a/c/" are made, never
    // "b".
    for (const auto& part : Split(path, "/")) {
        if (isBlank(part) || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string current = absolute ? "/" : "";
    for (const auto& part : parts) {
        current += part + "/";
        if (isDirExist(current)) {
            debugEcho("curPath exists");
            continue;
        }
        // A failed call still counts as success when the folder is there afterwards, for instance
        // because something else made it after the check above.
        if (::mkdir(current.c_str(), 0777) != 0 && !isDirExist(current)) {
            debugEcho("=== mkdir" + current + " failed, " + std::strerror(errno));
            return false;
        }
    }
    debugEcho("===== done mkdir");
    return true;
}

bool CoreHelpers::rmdir(const std::string& path) {
    if (!isDirExist(path)) return true;
    debugEcho("rmdir " + path);
    std::error_code ec;
    // The listing is completed before anything is removed, because a directory iterator need not
    // cope with entries vanishing under it. A read error ends the listing, and what was gathered
    // so far is still processed.
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    std::string base = path;
    if (base.back() != '/') base += '/';
    for (const auto& entry : entries) {
        std::error_code kindError;
        // symlink_status describes the link itself, not its target, so a link among the entries
        // matches neither branch below.
        auto kind = entry.symlink_status(kindError).type();
        std::string name = entry.path().filename().string();
        if (kind == fs::file_type::directory) {
            rmdir(base + name + "/");
        } else if (kind == fs::file_type::regular) {
            std::error_code removeError;
            fs::remove(base + name, removeError);
        }
    }
    // The system removes only an empty folder, so an entry left alone or not removable above makes
    // this fail; that reaches the debug output but not the caller.
    if (::rmdir(path.c_str()) != 0) debugEcho("remove dir " + path + " failed, " + std::strerror(errno));
    debugEcho("done rmdir " + path);
    return true;
}

// The suffix is chosen by the length of the printed text. 1234567 has seven characters, so it is
// divided by 1e6, printed as "1.235", cut to "1.23" and returned as "1.23M"; 9999 has four and
// comes back as it is.
std::string CoreHelpers::formatBigNumber(double number) {
    std::string text = rdv::sprintf("%.14g", number);
    double divisor = 1;
    const char* suffix = "";
    size_t length = text.size();
    if (length >= 13) {
        divisor = 1e12, suffix = "T";
    } else if (length >= 10) {
        divisor = 1e9, suffix = "B";
    } else if (length >= 7) {
        divisor = 1e6, suffix = "M";
    } else if (length >= 5) {
        divisor = 1e3, suffix = "K";
    } else {
        return text;
    }
    // Three decimals and then the last one dropped: the third decimal is rounded into the text
    // before it goes, so 99999 gives 99.99K.
    std::string digits = rdv::sprintf("%.3f", number / divisor);
    digits.pop_back();
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // The point stops the loop above, so zeros of the whole part survive: 10000 goes through
    // "10.000", "10.00" and "10." to "10K".
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    return digits + suffix;
}

// A record is handed back as a copy with its null members still in it; only the text path drops
// them. The empty text is caught before the reader, so it leaves ErrorString() unchanged.
Json CoreHelpers::decode(const Json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.empty()) return nullptr;
        return json::decode(text);
    }
    if (value.is_object() || value.is_array()) return value;
    return nullptr;
}

bool CoreHelpers::checkNodeExist(const std::weak_ptr<engine::Node>& node) {
    auto alive = node.lock();
    return alive && alive->getParent() != nullptr;
}

void CoreHelpers::safeRemoveNode(const std::weak_ptr<engine::Node>& node) {
    if (!checkNodeExist(node)) return;
    // Holding a strong pointer keeps the node alive until this function ends, even if its parent
    // held the last other one.
    auto alive = node.lock();
    alive->stopAllActions();
    alive->removeFromParent(true);
}

// Fractions are cut first: 3725.9 becomes 3725 and reads "01:02:05", while formatTime1 gives
// "02:05" for it.
std::string CoreHelpers::formatTime(double seconds) {
    auto whole = static_cast<long long>(std::floor(seconds));
    return rdv::sprintf("%02d:%02d:%02d", whole / 3600, (whole / 60) % 60, whole % 60);
}

std::string CoreHelpers::formatTime1(double seconds) {
    auto whole = static_cast<long long>(std::floor(seconds));
    return rdv::sprintf("%02d:%02d", (whole / 60) % 60, whole % 60);
}

std::vector<std::string> CoreHelpers::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at the same position for ever, and the loop below would
    // never end.
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    // "a//b" split at "/" gives "a", "" and "b". An empty text skips the loop and gives one empty
    // piece.
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

Json CoreHelpers::tablecopy(const Json& record) {
    if (record.is_object() || record.is_array()) return record;  // a Json copy is a deep copy
    return nullptr;
}

std::string CoreHelpers::encodeURI(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The byte must be unsigned: as a negative char, c >> 4 would index outside the digit table.
    // Byte 0xC3 becomes "%C3", and a literal "+" becomes "%2B", so it stays distinct from a space.
    for (unsigned char c : text) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-';
        if (c == ' ') {
            out += '+';
        } else if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0f];
        }
    }
    return out;
}

void CoreHelpers::enterScene(const std::string& moduleName) {
    // Popups go first, while the scene that is being left is still current.
    AppHooks::closeAllPopups();
    AppHooks::enter(moduleName);
}

void CoreHelpers::outScene(const std::string& moduleName) { enterScene(moduleName); }

std::string CoreHelpers::ToBase64(std::string_view bytes) { return engine::Base64::encode(bytes); }

// 7 in units of 3 gives {2, 1}. The zero unit is caught because the division and fmod have no
// usable result for it.
std::pair<double, double> CoreHelpers::getNum(double amount, double unit) {
    if (amount == 0) return {0, 0};
    if (unit == 0) return {0, amount};
    return {std::floor(amount / unit), std::fmod(amount, unit)};
}

void CoreHelpers::setAllCascadeOpacityEnabled(const std::shared_ptr<engine::Node>& node) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    for (const auto& child : node->getChildren()) setAllCascadeOpacityEnabled(child);
}

void CoreHelpers::setImgGray(const std::shared_ptr<engine::Node>& node, bool gray) {
    // The cast gives null for a null node and for one that is not a sprite, so both are ignored.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node.get())) sprite->setGray(gray);
}

void CoreHelpers::setNodesAlignCenter(const std::vector<std::shared_ptr<engine::Node>>& nodes, float gap) {
    float total = 0;
    for (const auto& n : nodes)
        if (n) total += n->getContentSize().width;
    if (nodes.size() > 1) total += gap * static_cast<float>(nodes.size() - 1);
    // x is the left edge of the next node. Widths 100 and 50 with gap 10 total 160: the row starts
    // at -80, the centres land on -30 and 55, and it ends at 80.
    float x = -total / 2;
    for (const auto& n : nodes) {
        if (!n) continue;
        float width = n->getContentSize().width;
        n->setPositionX(x + width / 2);
        x += width + gap;
    }
}

void CoreHelpers::printVggWith(const std::vector<LogValue>& values) {
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) line += '\t';
        line += values[i].isNull ? "nil" : values[i].text;
    }
    std::string text = "1\n1\n1\n1\n" + line + "\n1\n1\n1\n1\n";
    // Printed with fputs, so a "%" in a value stays literal, and regardless of the debug setting.
    std::fputs(text.c_str(), stdout);
}

void CoreHelpers::checkScaleBg(const std::shared_ptr<engine::Node>& background) {
    if (!background) return;
    auto screen = screenSize();
    auto size = background->getContentSize();
    // At height 720 each divisor equals the width at which its condition starts to hold (720 * 2 =
    // 1440, 720 * 16 / 9 = 1280), so the factor always exceeds 1. On a 1600 wide screen a 1440x720
    // picture gets 1.11 and a 1280x720 one 1.25.
    if (size.width >= size.height * 2) {
        if (screen.width > screen.height * 2) background->setScaleX(screen.width / 1440);
    } else if (screen.width * 9 > screen.height * 16) {
        background->setScaleX(screen.width / 1280);
    }
}

float CoreHelpers::getCorrectScreenWidth() { return std::max(1280.f, screenSize().width); }

}  // namespace rdv
