#pragma once
// Amounts to display texts: thousands grouping, k/m/b/t short forms, gold in hundredths. Each
// operation takes an amount as a number or a numeric text (as replies carry them); null is no amount.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/Json.h"

namespace rdv {

class MoneyUtil {
public:
    // The game id of the table being played, 0 in the lobby; ids of 10000 and more are gold games.
    // The application object installs its reader at boot.
    static std::function<int()> currentGameId;

    // "," after every third digit from the right, before the first "."; a number is first written
    // as its shortest text (1234567 -> 1,234,567; "12345.50" -> 12,345.50).
    static std::string splitMoneyForThree(const Json& amount);
    // Below 10000 with two decimals (500 -> 500.00), else the short form.
    static std::string splitMoney(const Json& amount);
    // The short form: 12340 -> 12.34k, 999500 -> 1.00m, 2e9 -> 2.00b, 1.5e12 -> 1.5t.
    static std::string splitCoinFormat_(const Json& amount);
    // At a gold table (or forced) gold / 100 with two decimals; elsewhere the value as it is.
    static std::string formatGold(const Json& gold, bool force = false);
    static double formatGold2(const Json& gold, bool force = false);
    // 1500 -> 1.5k, 12345 -> 12.345k, 2500000 -> 2.5m.
    static std::string splitMoneyFormat(const Json& amount);
    // The same with "K" and "M".
    static std::string splitMoneyFormat2(const Json& amount);

    // An amount the player typed, in its smallest unit: white space trimmed at both ends, then
    // digits only, with at most `decimals` digits after one "." when decimals is above 0 (whole
    // chips take 0, gold in hundredths 2: "12.5" is 1250). None for anything else (a sign, an
    // exponent, any other character, an empty text), for 0 and for a value beyond the largest
    // 64-bit amount: nothing typed is rounded, and nothing that overflows reaches a request.
    static std::optional<long long> parseAmountText(std::string_view text, int decimals = 0);

    // The shortest decimal text of a number, up to 14 significant digits (1.5, 2, 0.1).
    static std::string shortestText(double value);

    // Whether the running game keeps its amounts in hundredths (a game id of 10000 or more).
    static bool isGoldGame();
    static bool isGoldGame(int gameId) { return gameId >= 10000; }
};

}  // namespace rdv
