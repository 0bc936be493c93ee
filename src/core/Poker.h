#pragma once
// The core registry: the core services by their entry names, reached as poker(). It is built once
// at boot (after the language-file choice, whose tables the text and style lookups load) and again
// in place by the hot update's reload; the object stays the same, every entry is new.
//
// Entries that are classes callers make instances of (Logger, ImageLoader, SchedulerPool,
// SocketService, ObjectPool) are member types; the others are members. The helper set is inherited, so each
// helper is an operation of the registry (poker().encodeURI(...)).
#include <memory>
#include <string>

#include "core/http/HttpService.h"
#include "core/http/ImageLoader.h"
#include "core/proxy/DataProxy.h"
#include "core/socket/SocketService.h"
#include "core/util/CoreHelpers.h"
#include "core/util/LangUtil.h"
#include "core/util/Logger.h"
#include "core/util/ObjectPool.h"
#include "core/util/SchedulerPool.h"
#include "core/util/StyleUtil.h"
#include "core/util/TimeUtil.h"
#include "engine/net/HttpClient.h"

namespace rdv {

struct Poker : CoreHelpers {
    std::string PACKAGE_NAME;  // "core": where the core services are found
    rdv::TimeUtil TimeUtil;
    using Logger = ::rdv::Logger;
    std::unique_ptr<rdv::HttpService> HttpService;
    using ImageLoader = ::rdv::ImageLoader;  // the app's instance is qz().ImageLoader
    std::unique_ptr<rdv::LangUtil> LangUtil;
    std::unique_ptr<rdv::StyleUtil> StyleUtil;
    using SchedulerPool = ::rdv::SchedulerPool;
    using SocketService = ::rdv::SocketService;
    std::unique_ptr<rdv::DataProxy> DataProxy;
    template <class T>
    using ObjectPool = ::rdv::ObjectPool<T>;

    // Builds every entry in its order, after retiring the entries of an earlier build. The text
    // and style lookups load the tables of these module names (the language-file choice of the
    // moment, which belongs to the app).
    void build(const std::string& langFileName, const std::string& styleFileName);
    // Retires every entry, the last made first.
    void retire();
    bool isBuilt() const { return LangUtil != nullptr; }

    // The engine's HTTP client under the backend service and the picture loader; made with the
    // registry, on the director of the moment.
    engine::HttpClient& httpClient() { return *httpClient_; }

private:
    std::unique_ptr<engine::HttpClient> httpClient_;
};

// The one core registry.
Poker& poker();

}  // namespace rdv
