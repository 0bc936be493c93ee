/*
 * Turns amounts into display texts and typed text into whole smallest units. The formatters read
 * their argument through jsonNumber or jsonText and show "0", or a zero amount, when it yields
 * nothing. Tiers are chosen by comparing the plain value, so a negative amount falls into the
 * lowest tier and gets no suffix. The gold functions also depend on one shared hook,
 * currentGameId, which decides whether a value is divided by 100.
 */
#include "app/common/MoneyUtil.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/util/JsonField.h"
#include "core/util/Printf.h"

namespace rdv {

// Until a reader is installed the id is 0, so isGoldGame() is false and gold values are shown
// undivided.
std::function<int()> MoneyUtil::currentGameId = [] { return 0; };

namespace {

constexpr double K = 1e3;
constexpr double M = 1e6;
constexpr double B = 1e9;
constexpr double T = 1e12;

bool isWholeMultiple(double a, double unit) { return std::fmod(a, unit) == 0; }

std::string fixed2(double v, const char* suffix) { return rdv::sprintf("%.2f", v) + suffix; }

std::string shortForm(const Json& amount, const char* thousand, const char* million) {
    auto a = jsonNumber(amount);
    if (!a) return "0";
    if (*a < K) return MoneyUtil::shortestText(*a);
    if (*a < M) return MoneyUtil::shortestText(*a / K) + thousand;
    return MoneyUtil::shortestText(*a / M) + million;
}

}  // namespace

std::string MoneyUtil::shortestText(double value) {
    if (value == 0) return "0";  // also for -0
    return rdv::sprintf("%.14g", value);
}

std::optional<long long> MoneyUtil::parseAmountText(std::string_view text, int decimals) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    std::string_view whole = text, fraction;
    if (const auto point = text.find('.'); point != std::string_view::npos) {
        whole = text.substr(0, point);
        fraction = text.substr(point + 1);
        // With two decimals "12." and "12.345" fail here; a second point stays in the fraction and
        // is refused by append as a non-digit.
        if (decimals <= 0 || fraction.empty() || fraction.size() > static_cast<size_t>(decimals)) return std::nullopt;
    }
    if (whole.empty()) return std::nullopt;
    constexpr long long MAX = std::numeric_limits<long long>::max();
    long long value = 0;
    // The fraction is padded to `decimals` digits: "12.5" in hundredths reads as 1250.
    auto append = [&value](char c) {
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        // Tests before multiplying, because signed overflow is undefined: after 922337203685477580
        // a 7 still fits, an 8 is refused.
        if (value > (MAX - digit) / 10) return false;
        value = value * 10 + digit;
        return true;
    };
    for (char c : whole)
        if (!append(c)) return std::nullopt;
    // Runs even without a point, so "12" with two decimals becomes 1200; the added zeros pass the
    // same overflow test.
    for (int i = 0; i < decimals; ++i)
        if (!append(static_cast<size_t>(i) < fraction.size() ? fraction[static_cast<size_t>(i)] : '0'))
            return std::nullopt;
    if (value == 0) return std::nullopt;
    return value;
}

bool MoneyUtil::isGoldGame() { return currentGameId && isGoldGame(currentGameId()); }

std::string MoneyUtil::splitMoneyForThree(const Json& amount) {
    std::string text = jsonText(amount).value_or("0");
    // A sign stays in front, outside the grouping.
    std::string sign;
    // Left in place, the sign would count as a digit and -123 would become -,123.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        sign = text.substr(0, 1);
        text.erase(0, 1);
    }
    size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string rest = point == std::string::npos ? "" : text.substr(point);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        // The digits still to come decide the comma: 1234567 has seven, so commas fall before
        // indexes 1 and 4.
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return sign + grouped + rest;
}

std::string MoneyUtil::splitMoney(const Json& amount) {
    auto a = jsonNumber(amount);
    if (!a) return "0";
    if (*a < 10000) return rdv::sprintf("%.2f", *a);
    return splitCoinFormat_(amount);
}

std::string MoneyUtil::splitCoinFormat_(const Json& amount) {
    auto parsed = jsonNumber(amount);
    double a = parsed.value_or(0);
    if (a < K) return parsed ? jsonText(amount).value_or("0") : "0";
    // Below the billions every tier shows two decimals. The k tier hands over to m from 999.5
    // thousand on (so 999.50k is the largest k text); the m, b and t tiers only from half a
    // thousand below the next power of 1000, so 999,999,000 is 1000.00m.
    if (a < M) return a / K + 0.5 < 1000 ? fixed2(a / K, "k") : fixed2(a / M, "m");
    // Comparing in thousands puts the switch at 999,999,500: one less gives 1000.00m, that value
    // gives 1.00b.
    if (a < B) return isWholeMultiple(a, M) || a / K + 0.5 < M ? fixed2(a / M, "m") : fixed2(a / B, "b");
    if (a < T) return isWholeMultiple(a, B) || a / K + 0.5 < B ? fixed2(a / B, "b") : fixed2(a / T, "t");
    if (a < 1e15) {
        if (isWholeMultiple(a, T)) return shortestText(a / T) + "t";
        if (a / K + 0.5 < T) return rdv::sprintf("%.1f", a / T) + "t";
    }
    // From 1e15 on the count of trillions is itself grouped: 1.234e15 gives 1,234t.
    return splitMoneyForThree(a / T) + "t";
}

std::string MoneyUtil::formatGold(const Json& gold, bool force) {
    if (force || isGoldGame()) return rdv::sprintf("%.2f", jsonNumber(gold).value_or(0) / 100);
    return jsonText(gold).value_or("0");
}

double MoneyUtil::formatGold2(const Json& gold, bool force) {
    double value = jsonNumber(gold).value_or(0);
    // Rounds to a whole hundredth before dividing, so 1250.4 gives 12.5.
    if (force || isGoldGame()) return std::round(value) / 100;
    return value;
}

std::string MoneyUtil::splitMoneyFormat(const Json& amount) { return shortForm(amount, "k", "m"); }

std::string MoneyUtil::splitMoneyFormat2(const Json& amount) { return shortForm(amount, "K", "M"); }

}  // namespace rdv
