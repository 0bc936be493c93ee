/*
 * Turns log calls into single text lines and hands them to a process-wide list of outputs shared
 * by all loggers. The level operations end in write or writef, which drop the call if the logger
 * is disabled or the level is above settings::DEBUG, then build the message and pass it to emit.
 * emit adds the header and calls the outputs in the order they were added, the console first.
 */
#include "core/util/Logger.h"

#include <cmath>
#include <cstdio>

#include "core/GlobalSettings.h"
#include "core/util/JsonCodec.h"
#include "engine/ErrorHandler.h"

namespace rdv {

// Indexed by level, which starts at 1; the empty entry keeps the numbers aligned.
const char* const Logger::LEVEL_TAGS[6] = {"", "FETAL", "ERROR", "WARN", "INFO", "DEBUG"};

namespace {

struct OutputEntry {
    const void* owner;
    Logger::Output out;
};

// Only the address matters: it is the console's owner tag.
const int kConsoleOwner = 0;

std::vector<OutputEntry>& outputs() {
    static std::vector<OutputEntry> list{{&kConsoleOwner, [](const std::string& line) {
                                              std::fputs(line.c_str(), stdout);
                                              std::fputc('\n', stdout);
                                              std::fflush(stdout);
                                          }}};
    return list;
}

}  // namespace

LogValue::LogValue(const Json& j) : isNull(j.is_null()) {
    // A text is shown as it is; records, lists and numbers in the app's own JSON form.
    if (!isNull) text = j.is_string() ? j.get<std::string>() : json::encode(j);
}

std::string LogValue::numberText(double d, bool integral, long long i) {
    // Integers bypass the double, which cannot hold every value above 2^53.
    if (integral) return std::to_string(i);
    // Whole doubles lose their fraction and exponent: 3.0 gives "3", while 1e15 is at the limit
    // and gives "1e+15".
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14g", d);
    return buf;
}

std::string Logger::functionName(const char* signature) {
    std::string s = signature ? signature : "";
    // The parameters go first, since they may hold colons and spaces too: "void
    // rdv::A::b(std::string)" becomes "void rdv::A::b", then "b".
    auto paren = s.find('(');
    if (paren != std::string::npos) s = s.substr(0, paren);
    auto cut = s.find_last_of(": ");
    if (cut != std::string::npos) s = s.substr(cut + 1);
    // Lambdas and operators come out as "<lambda>" and the like.
    if (s.empty()) return "main";
    return s;
}

void Logger::normalPrint(const std::string& text) {
    if (settings::DEBUG < 5) return;
    auto list = outputs();
    for (auto& o : list) o.out(text);
}

void Logger::addOutputFunc(const void* owner, Output out) {
    for (auto& o : outputs())
        if (o.owner == owner) return;
    outputs().push_back({owner, std::move(out)});
}

void Logger::removeOutputFunc(const void* owner) {
    auto& list = outputs();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->owner == owner) {
            list.erase(it);
            return;
        }
    }
}

void Logger::resetOutputs() {
    auto& list = outputs();
    // Relies on the console being the first entry.
    list.erase(list.begin() + 1, list.end());
}

Logger& Logger::write(int level, const LogFirst& first, std::vector<LogValue> rest) {
    if (!isEnabled_ || level > settings::DEBUG) return *this;
    std::string message;
    if (!first.isNull) {
        message = first.text;
        for (auto& v : rest) {
            // A null cuts the message short: "a", null, "b" logs "a". A null first value leaves
            // only the header.
            if (v.isNull) break;
            message += ' ';
            message += v.text;
        }
    }
    emit(level, first.where, message);
    return *this;
}

Logger& Logger::writef(int level, const LogFormat& f, const std::vector<PrintfArg>& args) {
    // Tested before formatting, so a silenced call does not throw when format and values do not
    // fit.
    if (!isEnabled_ || level > settings::DEBUG) return *this;
    emit(level, f.where, formatPrintf(f.text, args));
    return *this;
}

void Logger::emit(int level, const LogWhere& where, const std::string& message) {
    std::string line = "[";
    line += LEVEL_TAGS[level];
    line += "][";
    line += name_;
    line += "][";
    line += functionName(where.function_name());
    line += "]";
    line += message;
    std::string stack;
    if (level <= LEVEL_ERROR) stack = engine::captureStackTrace(3);
    // Working on a copy, an output added during the loop first sees the next line, and one removed
    // still gets this one.
    auto list = outputs();  // an output may add or remove outputs
    for (auto& o : list) {
        o.out(line);
        if (level <= LEVEL_ERROR) o.out(stack);
    }
}

}  // namespace rdv
