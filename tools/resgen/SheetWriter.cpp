/*
 * Packs pictures into one texture and writes it as a PNG, with a property list that tells where
 * each picture lies. The frames are first placed in rows; the pixels are then copied to those
 * places and the same placements are formatted as the list, so both outputs agree.
 */
#include "SheetWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace resgen {

namespace {

// Empty pixels between neighbours and along the texture's edges; the size estimate, the row steps
// and the final height all count on it.
constexpr int kGap = 2;

std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

// Fills rows from left to right, tallest frames first, so a row holds frames of like height. No
// frames give 64 by 4.
std::vector<SheetWriter::Placement> SheetWriter::pack(const std::vector<Frame>& frames, int& width, int& height) {
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal sizes keep their input order, so the same frames give the same layout each time.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (frames[a].picture.height() != frames[b].picture.height())
            return frames[a].picture.height() > frames[b].picture.height();
        return frames[a].picture.width() > frames[b].picture.width();
    });
    long area = 0;
    int widest = 0;
    for (const Frame& f : frames) {
        area += static_cast<long>(f.picture.width() + kGap) * (f.picture.height() + kGap);
        widest = std::max(widest, f.picture.width() + 2 * kGap);
    }
    // The width doubles from 64 until the widest frame fits with a gap on both sides and a square
    // of that width holds the area plus a quarter for waste. One 100 by 100 frame needs 104 across
    // and 13005 pixels (10404 * 5 / 4), so the width is 128 and the height ends as 104.
    width = 64;
    while (width < widest || static_cast<long>(width) * width < area * 5 / 4) width *= 2;

    std::vector<Placement> placed(frames.size());
    int x = kGap, y = kGap, rowHeight = 0;
    for (size_t i : order) {
        const Canvas& p = frames[i].picture;
        if (x + p.width() + kGap > width) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        // Stored under the input index, not the sorted one, since write() pairs frames and
        // placements by position.
        placed[i] = {frames[i].name, x, y, p.width(), p.height()};
        x += p.width() + kGap;
        rowHeight = std::max(rowHeight, p.height());
    }
    height = y + rowHeight + kGap;
    return placed;
}

std::string SheetWriter::frameList(const std::vector<Placement>& placements, int width, int height,
                                   const std::string& textureFileName) {
    auto pair = [](int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; };
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    out += "    <key>frames</key>\n    <dict>\n";
    for (const Placement& p : placements) {
        out += "        <key>" + escapeXml(p.name) + "</key>\n        <dict>\n";
        out += "            <key>frame</key>\n            <string>{" + pair(p.x, p.y) + "," + pair(p.width, p.height) +
               "}</string>\n";
        out += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        out += "            <key>rotated</key>\n            <false/>\n";
        out += "            <key>sourceColorRect</key>\n            <string>{{0,0}," + pair(p.width, p.height) + "}</string>\n";
        out += "            <key>sourceSize</key>\n            <string>" + pair(p.width, p.height) + "</string>\n";
        out += "        </dict>\n";
    }
    out += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    out += "        <key>format</key>\n        <integer>2</integer>\n";
    out += "        <key>size</key>\n        <string>" + pair(width, height) + "</string>\n";
    out += "        <key>textureFileName</key>\n        <string>" + escapeXml(textureFileName) + "</string>\n";
    out += "    </dict>\n</dict>\n</plist>\n";
    return out;
}

engine::Status SheetWriter::write(const std::vector<Frame>& frames, const std::string& plistPath,
                                  const std::string& texturePath, int& width, int& height) {
    namespace fs = std::filesystem;
    // The list names the texture by file name alone, so the two must share a folder. A mismatch
    // returns before the sizes are set or a file is written.
    if (fs::path(plistPath).parent_path() != fs::path(texturePath).parent_path())
        return engine::Status::failure(plistPath + ": the texture must lie in the frame list's folder");
    auto placements = pack(frames, width, height);
    Canvas texture(width, height);
    for (size_t i = 0; i < frames.size(); ++i) texture.copy(frames[i].picture, placements[i].x, placements[i].y);
    std::string error;
    if (!texture.savePng(texturePath, error)) return engine::Status::failure(texturePath + ": " + error);
    std::ofstream out(plistPath, std::ios::binary | std::ios::trunc);
    out << frameList(placements, width, height, fs::path(texturePath).filename().string());
    // Also catches a file that could not be opened, since the stream stays failed; the texture is
    // already written by then.
    if (!out.flush()) return engine::Status::failure(plistPath + ": cannot write");
    return engine::Status::success();
}

}  // namespace resgen
