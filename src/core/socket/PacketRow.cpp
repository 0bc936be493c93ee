/*
 * Decides whether a conditional field is present by testing its clauses against values already
 * decoded; the clauses are joined by "and", so the first failure settles it.
 */
#include "core/socket/PacketRow.h"

#include <algorithm>

#include "core/socket/PacketValue.h"

namespace rdv {

namespace {

const Json* findValue(const Json& record, std::string_view name) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(name);
    return it == record.end() ? nullptr : &*it;
}

}  // namespace

bool PacketField::dependsHold(const Json& message, const Json* element) const {
    for (const PacketClause& clause : depends) {
        const Json* value = element ? findValue(*element, clause.field) : nullptr;
        // A record's own field hides a message field of the same name, even when its value then
        // fails the clause.
        if (!value) value = findValue(message, clause.field);
        if (!value) return false;
        std::optional<std::int64_t> number = PacketValue::asInteger(*value);
        if (!number || std::find(clause.oneOf.begin(), clause.oneOf.end(), *number) == clause.oneOf.end()) {
            return false;
        }
    }
    return true;
}

}  // namespace rdv
