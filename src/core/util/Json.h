#pragma once
// The one type for dynamic records (packets, backend replies, userinfo, language tables). Ordered,
// so members keep the order in which they were written.
#include <nlohmann/json.hpp>

namespace rdv {

using Json = nlohmann::ordered_json;

}  // namespace rdv
