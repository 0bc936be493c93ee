/*
 * Builds and retires the services of the one registry, a function-local static made at the first
 * poker() call. Entries that are types or plain members are only reported to BootTrace, in their
 * place in the order.
 */
#include "core/Poker.h"

#include "core/BootTrace.h"
#include "engine/Director.h"

namespace rdv {

Poker& poker() {
    static Poker registry;
    return registry;
}

// HttpService must go before httpClient_: it holds a reference to the client, and its destructor
// cancels the requests still pending.
void Poker::retire() {
    DataProxy.reset();
    StyleUtil.reset();
    LangUtil.reset();
    HttpService.reset();
    httpClient_.reset();
    PACKAGE_NAME.clear();
}

void Poker::build(const std::string& langFileName, const std::string& styleFileName) {
    // On a rebuild the old services are gone before any new one is made.
    retire();
    auto made = [](std::string_view entry) { BootTrace::made("poker", entry); };
    PACKAGE_NAME = "core";
    made("PACKAGE_NAME");
    made("TimeUtil");
    // The logger comes before the services that make their loggers as they are made.
    made("Logger");
    httpClient_ = std::make_unique<engine::HttpClient>(*engine::Director::getInstance());
    HttpService = std::make_unique<rdv::HttpService>(*httpClient_);
    made("HttpService");
    made("ImageLoader");
    LangUtil = std::make_unique<rdv::LangUtil>(langFileName);
    made("LangUtil");
    StyleUtil = std::make_unique<rdv::StyleUtil>(styleFileName);
    made("StyleUtil");
    made("SchedulerPool");
    made("SocketService");
    DataProxy = std::make_unique<rdv::DataProxy>();
    made("DataProxy");
    made("ObjectPool");
    for (auto name : CoreHelpers::names()) made(name);
}

}  // namespace rdv
