#pragma once
// The core helper set: stateless operations on the clock, files and folders, view nodes, texts and
// scene changes. The core registry carries every one of them as an operation of its own
// (poker().Split(...), poker().enterScene(...)): Poker derives from this class, and since every
// helper is static, CoreHelpers::Split(...) is the same call.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/Json.h"
#include "core/util/Logger.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace rdv {

class CoreHelpers {
public:
    // The names of the helpers in the order in which the core registry takes them on.
    static const std::vector<std::string_view>& names();

    // Wall-clock seconds since the epoch with the sub-second part, from the engine's clock (the
    // manual one in tests).
    static double getTime();

    // False for an empty path; otherwise whether the engine's file lookup finds the file (an
    // absolute path, or a relative one on the search paths).
    static bool isFileExist(const std::string& path);
    static bool isDirExist(const std::string& path);
    // Makes every missing folder along the path; true also when it exists already. Empty, blank
    // and "." parts are dropped and ".." drops the part before it; a ".." with nothing before it
    // answers false and makes nothing. A failure leaves the folders made so far.
    static bool mkdir(const std::string& path);
    // Removes the folder with its files and sub-folders; answers true in every case. Entries that
    // are neither files nor folders (links among them) are left alone, so a link never leads the
    // removal outside the folder.
    static bool rmdir(const std::string& path);

    // 12345 -> "12.34K", 10000 -> "10K", 1500000 -> "1.5M"; below five characters unchanged.
    static std::string formatBigNumber(double number);

    // Null for null, "" and anything that is neither a text nor a record; a text through the JSON
    // reader (null when it is not JSON); a record (object or list) as it is.
    static Json decode(const Json& value);

    // True only for a node that is still alive and has a parent.
    static bool checkNodeExist(const std::weak_ptr<engine::Node>& node);
    // When checkNodeExist holds: stops the node's actions and removes it from its parent with
    // clean-up. Otherwise nothing.
    static void safeRemoveNode(const std::weak_ptr<engine::Node>& node);

    // "hh:mm:ss" (hours not wrapped) and "mm:ss" (hours dropped).
    static std::string formatTime(double seconds);
    static std::string formatTime1(double seconds);

    // The pieces between the separators, left to right, empty pieces included; a text without the
    // separator is one piece. The separator must not be empty.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);

    // A deep copy of a record; null for anything else.
    static Json tablecopy(const Json& record);

    // Every byte other than an ASCII letter, digit, ".", "-" or space becomes "%" and two upper-case
    // hexadecimal digits; then every space becomes "+".
    static std::string encodeURI(std::string_view text);

    // Removes every open popup, then has the application object enter the scene of the module name.
    static void enterScene(const std::string& moduleName);
    // The same two steps, for leaving a scene (back to the lobby, or to the login at log-out).
    static void outScene(const std::string& moduleName);

    // Standard Base64 with "=" padding.
    static std::string ToBase64(std::string_view bytes);

    // The whole number of units in the amount (rounded down) and the remainder, which carries the
    // amount's sign. A unit of 0 gives 0 units and the amount.
    static std::pair<double, double> getNum(double amount, double unit);

    static void setAllCascadeOpacityEnabled(const std::shared_ptr<engine::Node>& node);
    // Sprites only: the grey look of a claimed reward; false brings the normal look back.
    static void setImgGray(const std::shared_ptr<engine::Node>& node, bool gray);
    // Lays the nodes out in a row by their content widths with `gap` between neighbours, the row
    // centred on x = 0 of their parent; only x changes, each node taken as anchored at its centre.
    static void setNodesAlignCenter(const std::vector<std::shared_ptr<engine::Node>>& nodes, float gap = 0);

    // Debug print: four lines "1", the values (tab-separated), four lines "1".
    template <class... A>
    static void printVgg(const A&... values) {
        printVggWith({LogValue(values)...});
    }
    static void printVggWith(const std::vector<LogValue>& values);

    // Widens a background for wide screens (design units, height 720): a picture at least twice as
    // wide as high by screen width / 1440 when the screen is more than twice as wide as high; any
    // other picture by screen width / 1280 when the screen is wider than 16:9.
    static void checkScaleBg(const std::shared_ptr<engine::Node>& background);
    // The larger of 1280 and the screen width in design units.
    static float getCorrectScreenWidth();
};

}  // namespace rdv
