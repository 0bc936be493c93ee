#pragma once
// The coin records' type drop-down of the gold folder, which the records popup opens. It shares its
// name and its behaviour with the lobby's popup of that name, so it is that one, in the gold
// namespace (see app/popup/CoinRecordListPopup.h).
#include "app/popup/CoinRecordListPopup.h"

namespace rdv::gold {

class CoinRecordListPopup : public rdv::CoinRecordListPopup {
public:
    using rdv::CoinRecordListPopup::CoinRecordListPopup;
};

}  // namespace rdv::gold
