#pragma once
// The hot update's resource list: a text in a table-literal notation, the word return followed by
// one record in braces, read as data and nothing else. A record is a comma-separated sequence of
// fields, each a name "=" value or a bare value (the next item of a list); a value is a text in
// double or single quotes, a number or a nested record.
#include <string_view>

#include "core/util/Json.h"

namespace rdv {

class ResList {
public:
    // The record as Json: named fields make an object, bare values a list, an empty record an
    // empty list. Null when the text does not parse.
    static Json parse(std::string_view text);

    // The entries of the list's stage, in order (none when it has no stage list).
    static const Json& stageOf(const Json& list);
    // Whether every entry's place (its path followed by its name) lies inside the folder the list
    // is installed in. A list with one place outside, or with an entry that names no file, is
    // refused whole: nothing of it is written, moved or loaded.
    static bool placesStayInside(const Json& list);
    // An entry's place relative to the update folder: its path followed by its name.
    static std::string placeOf(const Json& entry);
};

}  // namespace rdv
