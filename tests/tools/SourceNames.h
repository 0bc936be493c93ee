#pragma once
// Finds the picture, frame and sound names that source code spells out: the string literals that
// end in a picture, frame-list or sound extension, outside comments.
#include <string>
#include <vector>

namespace toolstest {

class SourceNames {
public:
    struct Found {
        std::string file;
        int line = 0;
        std::string name;
    };

    // The string literals of one source text, in order, with their lines; comments, character
    // literals and raw strings are understood.
    static std::vector<Found> literals(const std::string& source, const std::string& file = "");
    // A literal that names a resource: "#frame.png", "image/x.png", "a.plist", "sounds/x.ogg",
    // also with printf placeholders ("speaker_invite_btn%d.png"); not a bare extension.
    static bool isResourceName(const std::string& literal);
    // Every resource name in the .h and .cpp files under a folder.
    static std::vector<Found> scan(const std::string& folder);

    // `pattern` may hold printf placeholders (%d, %s, %04d...), each standing for a non-empty run.
    static bool matchesFormat(const std::string& pattern, const std::string& name);
    // `pattern` may hold "*", standing for any run of characters.
    static bool matchesGlob(const std::string& pattern, const std::string& name);
};

}  // namespace toolstest
