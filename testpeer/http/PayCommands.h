#pragma once
// The backend's payment commands, answered by the local peer: orders ("Pay-createOrder", with the
// order number, a payment page's address or the details of a code or e-wallet payment by pay
// mode), the Apple receipt check "Pay-iap" (a receipt credited once), the pay modes, purchase
// records, agents and code-payment methods, and the store-purchase check "Pay-checkOut", which it
// answers as the backend does: it reads the purchase record (standard Base64) and its signature (URI-encoded, a space as
// "+"), checks both byte for byte against what the store double makes of the record, credits an
// accepted purchase once (keyed by its record) and tells the player over the game server, with
// the purchase push (SVR_PHP_MESSAGE kind 2; kind 5, the failed-purchase push, on demand).
//
// The store double of the tests makes its records and signatures with purchaseRecord and
// signatureOf below, so the peer needs no secret to tell a good purchase from a forged one.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class PayCommands {
public:
    // How the next checks are answered.
    enum class Answer {
        ACCEPT,   // credits a purchase not credited before (ret 0), else ret 2
        REFUSE,   // ret REFUSED, nothing credited
        CREDITED, // ret 2 whatever the purchase, nothing credited
        HOLD,     // credits as ACCEPT does, but answers only after HOLD_DELAY: the client times out
    };
    static constexpr int REFUSED = -1;
    static constexpr std::chrono::milliseconds HOLD_DELAY{3000};

    // A push to the player of the purchase: uid (from the record), phpType, and the message.
    using Push = std::function<void(long long uid, int phpType, const rdv::Json& message)>;

    // The JSON text of a store purchase record, as the store double reports it.
    static std::string purchaseRecord(const std::string& orderId, const std::string& sku, const std::string& uid,
                                      const std::string& token);
    // The store's signature of a record: a text holding a space, "+", "/" and "=", which every
    // encoding step must carry unchanged.
    static std::string signatureOf(const std::string& record);
    // The signature as the check must carry it: every byte but letters, digits, "." and "-" as
    // "%XX" (upper case), a space as "+". Written here apart from the client's own.
    static std::string uriEncoded(const std::string& text);

    // Sets the answer of "Pay-checkOut" on the peer.
    explicit PayCommands(HttpPeer& peer, Push push = nullptr);

    // Answers every next check so; ACCEPT at first.
    void answer(Answer answer);
    // Answers only the next check so, then as before.
    void answerNext(Answer answer);
    // Answers every check of this record so, before any other rule.
    void answerFor(const std::string& record, Answer answer);
    // Answers every well-formed check with this reply instead, crediting nothing; none: as before.
    void fixReply(std::optional<HttpPeer::Reply> reply);
    // The gid a check must carry; any number when not set.
    void expectGid(long long gid);
    // After each credit the failed-purchase push (kind 5) with this status instead of kind 2.
    void pushFailure(std::optional<int> status);

    // Orders: answered with this ret and no order, or (none) created as their mode asks.
    void orderRet(std::optional<int> ret);
    // The order reply's info instead of the one made by mode (ret 0).
    void orderInfo(std::optional<rdv::Json> info);
    // The address of the payment page of an order.
    static std::string pageUrl(const std::string& orderId);
    // "Pay-iap" refuses (ret REFUSED) while set.
    void refuseReceipts(bool refuse);
    // The player paid the order outside the app: the purchase push.
    void payOrder(long long uid);

    // The shop: the pay modes "Pay-getMode" lists (entries with `mode`, `time`, `type`, `hidden`,
    // `hot`), the products "Pay-getAllPayList" answers for a mode (made from the mode when not set),
    // a ret to refuse a mode's products with, and a delay before a mode's products are answered.
    void modes(rdv::Json entries);
    void products(int mode, rdv::Json products);
    void productsRet(int mode, std::optional<int> ret);
    void productsDelay(int mode, std::chrono::milliseconds delay);
    // The products of a mode as the peer makes them: three of the mode's own ids.
    static rdv::Json productsOf(int mode);
    // The first-purchase offer "Pay-firstPay" answers, and its reply's delay.
    void firstPay(rdv::Json offer, std::chrono::milliseconds delay = std::chrono::milliseconds{0});
    // The purchase records "User-payLog" answers for its `type` (none for any other type).
    void payLog(int type, rdv::Json records);

    // Records credited so far (once each), in order: store records and Apple receipts.
    std::vector<std::string> credited() const;
    // Checks that did not carry the record and signature byte for byte: why, one line each.
    std::vector<std::string> malformed() const;
    // Checks answered so far, with their ret, in order.
    std::vector<int> answered() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace testpeer
