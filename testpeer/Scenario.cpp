/*
 * Turns a JSON scenario into settings, tables and replacement files, then plays its tables onto a
 * dealer. The readers go down the document carrying the dotted path of the value they are at, and
 * throw Wrong with that path on the first mistake. Scenario::parse catches Wrong and nothing else,
 * so a reader must check a value's type before converting it, or the JSON library's own exception
 * would escape. load adds the file's path to a failure, and apply is a separate, later step that
 * needs a running dealer.
 */
#include "testpeer/Scenario.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testpeer {

using rdv::Json;

namespace {

// Thrown while reading; turned into the failure's message.
struct Wrong : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double seconds(const Json& value, const std::string& where) {
    if (!value.is_number() || value.get<double>() < 0) throw Wrong(where + " takes a number of seconds of 0 or more");
    return value.get<double>();
}

// Only JSON integers pass: 2 is accepted, 2.0 is a floating-point number and is refused. The lower
// bound is inclusive.
long long whole(const Json& value, const std::string& where, long long least) {
    if (!value.is_number_integer() || value.get<long long>() < least) {
        throw Wrong(where + " takes a whole number of " + std::to_string(least) + " or more");
    }
    return value.get<long long>();
}

void readDealer(const Json& record, DealerSettings& d) {
    if (!record.is_object()) throw Wrong("\"dealer\" must be an object");
    // The maps point into the caller's settings, so a key that is present overwrites its field and
    // an absent one leaves the default. For the same reason they are built on each call and cannot
    // be static.
    const std::map<std::string, double*> delays = {
        {"countdownSeconds", &d.countdownSeconds}, {"dealSeconds", &d.dealSeconds},
        {"turnSeconds", &d.turnSeconds},           {"answerSeconds", &d.answerSeconds},
        {"answerGraceSeconds", &d.answerGraceSeconds}, {"botThinkSeconds", &d.botThinkSeconds},
        {"pauseSeconds", &d.pauseSeconds},
    };
    const std::map<std::string, std::int64_t*> money = {
        {"botMoney", &d.botMoney}};
    for (const auto& [key, value] : record.items()) {
        const std::string where = "dealer." + key;
        if (auto delay = delays.find(key); delay != delays.end()) {
            *delay->second = seconds(value, where);
        } else if (auto amount = money.find(key); amount != money.end()) {
            *amount->second = whole(value, where, 0);
        } else if (key == "tablesPerLevel") {
            d.tablesPerLevel = static_cast<int>(whole(value, where, 1));
        } else if (key == "botsPerTable") {
            d.botsPerTable = static_cast<int>(whole(value, where, 0));
            if (d.botsPerTable >= CardTable::SEATS) throw Wrong(where + " leaves a seat for the player: at most 4");
        } else if (key == "botsPlayAlone") {
            if (!value.is_boolean()) throw Wrong(where + " takes true or false");
            d.botsPlayAlone = value.get<bool>();
        } else if (key == "seed") {
            d.seed = static_cast<std::uint32_t>(whole(value, where, 0));
        } else {
            throw Wrong("unknown key \"" + where + "\"");
        }
    }
}

// Names are matched exactly, in lower case.
BotMove moveNamed(const Json& value, const std::string& where) {
    static const std::map<std::string, BotMove> MOVES = {
        {"see", BotMove::SEE},   {"chaal", BotMove::CHAAL}, {"raise", BotMove::RAISE},
        {"fold", BotMove::FOLD}, {"show", BotMove::SHOW},   {"wait", BotMove::WAIT},
        {"gift", BotMove::GIFT},
    };
    // The type is tested first because get on a value that is no string throws an exception that
    // parse does not catch; here it ends as an unknown move instead.
    auto it = value.is_string() ? MOVES.find(value.get<std::string>()) : MOVES.end();
    if (it == MOVES.end()) throw Wrong(where + " is not a move (see, chaal, raise, fold, show, wait, gift)");
    return it->second;
}

// Seats are keys of a JSON object and so arrive as text. Exactly one digit is taken: "3" gives 3,
// while "03" and "-1" fail on their length.
int seatNumber(const std::string& text, const std::string& where) {
    if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + CardTable::SEATS) {
        throw Wrong(where + ": \"" + text + "\" is not a seat (0 to 4)");
    }
    return text[0] - '0';
}

// Reads one bot of a table. The seat is required; the uid and the name are filled in when not
// given, which is why the table's id is passed down.
Scenario::SeatedBot readBot(const Json& record, int tid, const std::string& where) {
    if (!record.is_object()) throw Wrong(where + " must be an object");
    Scenario::SeatedBot seated;
    bool hasSeat = false;
    for (const auto& [key, value] : record.items()) {
        const std::string at = where + "." + key;
        if (key == "seat") {
            seated.seat = static_cast<int>(whole(value, at, 0));
            if (seated.seat >= CardTable::SEATS) throw Wrong(at + " is not a seat (0 to 4)");
            hasSeat = true;
        } else if (key == "uid") {
            // The least value is 1 because 0 is the mark, tested after the loop, of a uid that was
            // not given.
            seated.bot.uid = static_cast<int>(whole(value, at, 1));
        } else if (key == "name") {
            if (!value.is_string()) throw Wrong(at + " takes a text");
            seated.bot.nickName = value.get<std::string>();
        } else if (key == "money") {
            seated.bot.money = whole(value, at, 1);
        } else if (key == "moves" && value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                seated.bot.script.moves.push_back(moveNamed(value[i], at + "[" + std::to_string(i) + "]"));
            }
        } else if (key == "answers" && value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                // A JSON value of another type compares unequal to both texts, so a number or true
                // is refused here as well, with no type check of its own.
                if (value[i] != "agree" && value[i] != "refuse") {
                    throw Wrong(at + "[" + std::to_string(i) + "] is not an answer (agree, refuse)");
                }
                seated.bot.script.answers.push_back(value[i] == "agree");
            }
        } else if (key == "gifts" && value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::string item = at + "[" + std::to_string(i) + "]";
                // The key must be known to exist before it is read below: indexing a const JSON
                // object with a missing key is undefined behaviour.
                if (!value[i].is_object() || !value[i].contains("giftId"))
                    throw Wrong(item + " takes {\"giftId\": N, \"bought\": true or false}");
                BotGift gift;
                gift.giftId = static_cast<int>(whole(value[i]["giftId"], item + ".giftId", 1));
                // "bought" may be left out; the gift then keeps the default of BotGift.
                if (value[i].contains("bought")) {
                    if (!value[i]["bought"].is_boolean()) throw Wrong(item + ".bought takes true or false");
                    gift.bought = value[i]["bought"].get<bool>();
                }
                seated.bot.script.gifts.push_back(gift);
            }
        } else if (key == "moves" || key == "answers" || key == "gifts") {
            throw Wrong(at + " takes a list");
        } else {
            throw Wrong("unknown key \"" + at + "\"");
        }
    }
    if (!hasSeat) throw Wrong(where + " needs \"seat\"");
    // The defaults wait until the loop is over because they need the seat, which may come after
    // any other key. Bot 3 of table 20011 gets BOT_UID_BASE + 200113; the factor of 10 leaves one
    // digit for the seat, so default uids of different tables do not meet.
    if (seated.bot.uid == 0) seated.bot.uid = Dealer::BOT_UID_BASE + tid * 10 + seated.seat;
    // An empty "name" counts as not given: in seat 3 it becomes "Bot3".
    if (seated.bot.nickName.empty()) seated.bot.nickName = "Bot" + std::to_string(seated.seat);
    return seated;
}

// Reads the cards of one deal. Seats that are not named are simply absent from the map, and an
// empty object gives an empty hand.
std::map<int, Cards> readHand(const Json& record, const std::string& where) {
    if (!record.is_object()) throw Wrong(where + " must be an object of cards by seat");
    std::map<int, Cards> hand;
    for (const auto& [key, value] : record.items()) {
        const int seat = seatNumber(key, where);
        if (!value.is_string()) throw Wrong(where + "." + key + " takes three cards such as \"AS KH 10D\"");
        try {
            // "AS KH 10D" becomes 0x3E, 0x2D, 0x0A, with the suit in the high four bits. A text
            // that names no cards throws invalid_argument, which is rethrown as Wrong to add the
            // seat and to reach the handler in parse.
            hand[seat] = HandEvaluator::parse(value.get<std::string>());
        } catch (const std::invalid_argument& e) {
            throw Wrong(where + "." + key + ": " + e.what());
        }
    }
    return hand;
}

Scenario::TableSetup readTable(const std::string& id, const Json& record) {
    const std::string where = "tables." + id;
    Scenario::TableSetup table;
    try {
        std::size_t used = 0;
        table.tid = std::stoi(id, &used);
        // stoi stops at the first character that is no digit, so "20011x" would pass as 20011 but
        // for the comparison of lengths. This throw, and those of stoi for no number or one out of
        // range, all end in the message below.
        if (used != id.size() || table.tid <= 0) throw std::invalid_argument(id);
    } catch (const std::exception&) {
        throw Wrong(where + ": a table is named by its id, such as \"20011\"");
    }
    if (!record.is_object()) throw Wrong(where + " must be an object");
    for (const auto& [key, value] : record.items()) {
        if (key == "bots" && value.is_array()) {
            // Done before the loop so that an empty list still leaves a value: "bots": [] clears
            // the table in apply, while a missing key leaves its bots alone.
            table.bots.emplace();
            for (std::size_t i = 0; i < value.size(); ++i) {
                table.bots->push_back(readBot(value[i], table.tid, where + ".bots[" + std::to_string(i) + "]"));
            }
        } else if (key == "hands" && value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                // The order of the list is kept; each entry is one deal.
                table.hands.push_back(readHand(value[i], where + ".hands[" + std::to_string(i) + "]"));
            }
        } else if (key == "bots" || key == "hands") {
            throw Wrong(where + "." + key + " takes a list");
        } else {
            throw Wrong("unknown key \"" + where + "." + key + "\"");
        }
    }
    return table;
}

// An empty text is refused like a missing one, which lets readHotUpdate take an empty ver to mean
// that the key was absent.
std::string textOf(const Json& value, const std::string& where) {
    if (!value.is_string() || value.get<std::string>().empty()) throw Wrong(where + " takes a text");
    return value.get<std::string>();
}

Scenario::HotUpdate readHotUpdate(const Json& record) {
    if (!record.is_object()) throw Wrong("\"hotUpdate\" must be an object");
    Scenario::HotUpdate update;
    for (const auto& [key, value] : record.items()) {
        const std::string where = "hotUpdate." + key;
        if (key == "appVersion") {
            update.appVersion = textOf(value, where);
        } else if (key == "ver") {
            update.ver = textOf(value, where);
        } else if (key == "replace" && value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::string at = where + "[" + std::to_string(i) + "]";
                const Json& file = value[i];
                if (!file.is_object()) throw Wrong(at + " must be an object with path, name and file");
                Scenario::HotUpdate::File entry;
                // Only the path may be left out, and is then empty; name and file are required.
                entry.path = file.contains("path") && file["path"].is_string() ? file["path"].get<std::string>() : "";
                // A missing key yields a null value, which textOf refuses with the same message as
                // a wrong type.
                entry.name = textOf(file.value("name", Json()), at + ".name");
                const std::string from = textOf(file.value("file", Json()), at + ".file");
                // The file is read now, so a missing one fails the scenario at once and later
                // changes to it have no effect. A relative path starts from the working directory
                // of the process, not from the scenario's folder. Binary mode keeps the bytes as
                // they are.
                std::ifstream in(from, std::ios::binary);
                if (!in) throw Wrong(at + ".file: " + from + " cannot be read");
                std::stringstream bytes;
                bytes << in.rdbuf();
                entry.content = bytes.str();
                update.replace.push_back(std::move(entry));
            }
        } else if (key == "replace") {
            throw Wrong(where + " takes a list");
        } else {
            throw Wrong("unknown key \"" + where + "\" (appVersion, ver, replace)");
        }
    }
    // "ver" is the one required key; without "appVersion" or "replace" those fields keep their
    // defaults.
    if (update.ver.empty()) throw Wrong("hotUpdate.ver takes a text");
    return update;
}

}  // namespace

// Either the whole document is accepted or a failure is returned; nothing read before a mistake
// reaches the caller.
engine::Result<Scenario> Scenario::parse(const std::string& jsonText) {
    using R = engine::Result<Scenario>;
    // The last argument turns exceptions off, so broken text comes back as a discarded value,
    // tested on the next line.
    const Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) return R::failure("scenario is not JSON");
    if (!root.is_object()) return R::failure("scenario must be an object");
    Scenario scenario;
    try {
        for (const auto& [key, value] : root.items()) {
            if (key == "dealer") {
                readDealer(value, scenario.dealer);
            } else if (key == "login" && value.is_object()) {
                for (const char* balance : {"money", "gold"}) {
                    // Called for its check alone, the result being dropped. The other fields of
                    // the login are not checked and are passed on as written.
                    if (value.contains(balance)) whole(value[balance], std::string("login.") + balance, 0);
                }
                scenario.login = value;
            } else if (key == "login") {
                throw Wrong("\"login\" must be an object of user fields");
            } else if (key == "tables" && value.is_object()) {
                for (const auto& [id, table] : value.items()) scenario.tables.push_back(readTable(id, table));
            } else if (key == "tables") {
                throw Wrong("\"tables\" must be an object of tables by id");
            } else if (key == "hotUpdate") {
                scenario.hotUpdate = readHotUpdate(value);
            } else {
                throw Wrong("unknown key \"" + key + "\" (login, dealer, tables, hotUpdate)");
            }
        }
    } catch (const Wrong& e) {
        return R::failure(std::string("scenario: ") + e.what());
    }
    return R::success(std::move(scenario));
}

engine::Result<Scenario> Scenario::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Result<Scenario>::failure("scenario " + path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    auto scenario = parse(text.str());
    // A bad seed reads "demo.json: scenario: dealer.seed takes a whole number of 0 or more" when
    // the path is demo.json.
    if (!scenario) scenario.error = path + ": " + scenario.error;
    return scenario;
}

// Only the tables are applied. The dealer settings take no effect here: GameServer::runDealer
// takes them when it starts the dealer, so they have to be handed over before this call.
void Scenario::apply(Dealer& dealer) const {
    for (const TableSetup& table : tables) {
        if (table.bots) {
            // The seats are emptied before the listed bots sit down, so that a new bot does not
            // meet an old one in its seat. A uid of 0 is an empty seat.
            for (int uid : dealer.view(table.tid).seats) {
                if (uid != 0) dealer.botLeaves(uid);
            }
            for (const SeatedBot& seated : *table.bots) dealer.seatBot(table.tid, seated.seat, seated.bot);
        }
        // Without "hands" the dealer is not called, and its dealing stays as it was.
        if (!table.hands.empty()) dealer.dealHands(table.tid, table.hands);
    }
}

}  // namespace testpeer
