#include "app/bridge/SecretServiceCredentialStore.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>

// For the types and constants only: the library itself is opened when a session bus is there to
// ask (see api()), so that a start without one (a server, CI) does not load it and the nine
// libraries it brings.
#include <libsecret/secret.h>

namespace rdv {

namespace {

// The functions of libsecret and of the GLib it brings that this store calls.
struct SecretApi {
    decltype(&secret_service_get) service_get = nullptr;
    decltype(&secret_service_get_finish) service_get_finish = nullptr;
    decltype(&secret_password_store) password_store = nullptr;
    decltype(&secret_password_store_finish) password_store_finish = nullptr;
    decltype(&secret_password_lookup) password_lookup = nullptr;
    decltype(&secret_password_lookup_finish) password_lookup_finish = nullptr;
    decltype(&secret_password_clear) password_clear = nullptr;
    decltype(&secret_password_clear_finish) password_clear_finish = nullptr;
    decltype(&secret_password_free) password_free = nullptr;
    decltype(&g_main_context_new) main_context_new = nullptr;
    decltype(&g_main_context_iteration) main_context_iteration = nullptr;
    decltype(&g_main_context_push_thread_default) main_context_push_thread_default = nullptr;
    decltype(&g_main_context_pop_thread_default) main_context_pop_thread_default = nullptr;
    decltype(&g_timeout_source_new) timeout_source_new = nullptr;
    decltype(&g_source_set_callback) source_set_callback = nullptr;
    decltype(&g_source_attach) source_attach = nullptr;
    decltype(&g_source_destroy) source_destroy = nullptr;
    decltype(&g_source_unref) source_unref = nullptr;
    decltype(&g_cancellable_new) cancellable_new = nullptr;
    decltype(&g_cancellable_cancel) cancellable_cancel = nullptr;
    decltype(&g_object_ref) object_ref = nullptr;
    decltype(&g_object_unref) object_unref = nullptr;
    decltype(&g_error_free) error_free = nullptr;
};

template <class F>
bool bind(void* library, const char* name, F& slot) {
    slot = reinterpret_cast<F>(dlsym(library, name));
    return slot != nullptr;
}

// Opened once, on first need, and kept for the run; null when the library is not there.
const SecretApi* api() {
    static const SecretApi* loaded = []() -> const SecretApi* {
        void* library = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static SecretApi a;
        // A symbol of GLib is found through libsecret's own dependencies.
        const bool ok = bind(library, "secret_service_get", a.service_get) &&
                        bind(library, "secret_service_get_finish", a.service_get_finish) &&
                        bind(library, "secret_password_store", a.password_store) &&
                        bind(library, "secret_password_store_finish", a.password_store_finish) &&
                        bind(library, "secret_password_lookup", a.password_lookup) &&
                        bind(library, "secret_password_lookup_finish", a.password_lookup_finish) &&
                        bind(library, "secret_password_clear", a.password_clear) &&
                        bind(library, "secret_password_clear_finish", a.password_clear_finish) &&
                        bind(library, "secret_password_free", a.password_free) &&
                        bind(library, "g_main_context_new", a.main_context_new) &&
                        bind(library, "g_main_context_iteration", a.main_context_iteration) &&
                        bind(library, "g_main_context_push_thread_default", a.main_context_push_thread_default) &&
                        bind(library, "g_main_context_pop_thread_default", a.main_context_pop_thread_default) &&
                        bind(library, "g_timeout_source_new", a.timeout_source_new) &&
                        bind(library, "g_source_set_callback", a.source_set_callback) &&
                        bind(library, "g_source_attach", a.source_attach) &&
                        bind(library, "g_source_destroy", a.source_destroy) &&
                        bind(library, "g_source_unref", a.source_unref) &&
                        bind(library, "g_cancellable_new", a.cancellable_new) &&
                        bind(library, "g_cancellable_cancel", a.cancellable_cancel) &&
                        bind(library, "g_object_ref", a.object_ref) && bind(library, "g_object_unref", a.object_unref) &&
                        bind(library, "g_error_free", a.error_free);
        return ok ? &a : nullptr;
    }();
    return loaded;
}

const SecretSchema& schema() {
    static const SecretSchema s = [] {
        SecretSchema made{};
        made.name = "org.redorev.Client.Credential";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0].name = "key";
        made.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return made;
    }();
    return s;
}

// Our own main context: the service's replies are dispatched here while we wait for them, and
// nothing else of the program runs in the meantime.
GMainContext* context() {
    static GMainContext* c = api()->main_context_new();
    return c;
}

// Without an address and without the usual socket there is no session bus to ask; trying anyway
// would make the bus library start one through X11, which must not happen from inside a game.
bool sessionBusConfigured() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    std::string socketPath = std::string(runtime) + "/bus";
    return ::stat(socketPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

struct PendingCall {
    bool done = false;
    // Set when we stopped waiting: the late reply then frees the call itself.
    bool abandoned = false;
    GAsyncResult* result = nullptr;
};

void onCallDone(GObject*, GAsyncResult* result, gpointer data) {
    auto* call = static_cast<PendingCall*>(data);
    if (call->abandoned) {
        delete call;
        return;
    }
    call->result = static_cast<GAsyncResult*>(api()->object_ref(result));
    call->done = true;
}

gboolean onDeadline(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

// Waits on our context until the call is done or `timeoutMs` have passed.
void waitFor(PendingCall* call, int timeoutMs) {
    bool passed = false;
    GSource* deadline = api()->timeout_source_new(static_cast<guint>(timeoutMs));
    api()->source_set_callback(deadline, onDeadline, &passed, nullptr);
    api()->source_attach(deadline, context());
    while (!call->done && !passed) api()->main_context_iteration(context(), TRUE);
    api()->source_destroy(deadline);
    api()->source_unref(deadline);
}

using StartCall = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

// Starts an asynchronous service call and waits for it with a deadline. The result (to be finished
// and released by the caller), or null when the service did not answer in time.
GAsyncResult* callWithDeadline(const StartCall& start, int timeoutMs) {
    api()->main_context_push_thread_default(context());
    GCancellable* cancellable = api()->cancellable_new();
    auto* call = new PendingCall;
    start(cancellable, onCallDone, call);
    waitFor(call, timeoutMs);
    if (!call->done) {
        // A cancelled call still reports back; give it a moment to do so.
        api()->cancellable_cancel(cancellable);
        waitFor(call, 200);
    }
    api()->object_unref(cancellable);
    api()->main_context_pop_thread_default(context());
    if (!call->done) {
        call->abandoned = true;
        return nullptr;
    }
    GAsyncResult* result = call->result;
    delete call;
    return result;
}

std::string takeError(GError* error, const char* fallback) {
    std::string why = error && error->message ? error->message : fallback;
    if (error) api()->error_free(error);
    return why;
}

}  // namespace

bool SecretServiceCredentialStore::serviceUsable() {
    if (service_ != Service::Unknown) return service_ == Service::Usable;
    if (!sessionBusConfigured()) {
        giveUp("no session bus");
        return false;
    }
    if (!api()) {
        giveUp("libsecret is not installed");
        return false;
    }
    GAsyncResult* result = callWithDeadline(
        [](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            api()->service_get(SECRET_SERVICE_OPEN_SESSION, cancellable, done, data);
        },
        PROBE_TIMEOUT_MS);
    if (!result) {
        giveUp("the Secret Service did not answer");
        return false;
    }
    GError* error = nullptr;
    SecretService* service = api()->service_get_finish(result, &error);
    api()->object_unref(result);
    if (!service) {
        giveUp(takeError(error, "the Secret Service is not available"));
        return false;
    }
    api()->object_unref(service);
    service_ = Service::Usable;
    return true;
}

void SecretServiceCredentialStore::giveUp(const std::string& why) {
    service_ = Service::GivenUp;
    // Only the reason: never a key's value.
    logger_.infof("keeping credentials in memory for this run: %s", why);
}

bool SecretServiceCredentialStore::isPersistent() { return serviceUsable(); }

bool SecretServiceCredentialStore::store(std::string_view key, std::string_view secret) {
    if (serviceUsable()) {
        std::string k(key), s(secret), label = "Redorev " + k;
        GAsyncResult* result = callWithDeadline(
            [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
                api()->password_store(&schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), s.c_str(), cancellable, done,
                                      data, "key", k.c_str(), nullptr);
            },
            CALL_TIMEOUT_MS);
        GError* error = nullptr;
        bool stored = result && api()->password_store_finish(result, &error);
        if (result) api()->object_unref(result);
        if (stored) return true;
        giveUp(result ? takeError(error, "storing failed") : std::string("storing timed out"));
    }
    return memory_.store(key, secret);
}

std::optional<std::string> SecretServiceCredentialStore::lookup(std::string_view key) {
    if (serviceUsable()) {
        std::string k(key);
        GAsyncResult* result = callWithDeadline(
            [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
                api()->password_lookup(&schema(), cancellable, done, data, "key", k.c_str(), nullptr);
            },
            CALL_TIMEOUT_MS);
        if (result) {
            GError* error = nullptr;
            gchar* found = api()->password_lookup_finish(result, &error);
            api()->object_unref(result);
            if (!error) {
                if (!found) return std::nullopt;
                std::string value(found);
                api()->password_free(found);
                return value;
            }
            giveUp(takeError(error, "lookup failed"));
        } else {
            giveUp("lookup timed out");
        }
    }
    return memory_.lookup(key);
}

bool SecretServiceCredentialStore::erase(std::string_view key) {
    memory_.erase(key);
    if (!serviceUsable()) return true;
    std::string k(key);
    GAsyncResult* result = callWithDeadline(
        [&](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            api()->password_clear(&schema(), cancellable, done, data, "key", k.c_str(), nullptr);
        },
        CALL_TIMEOUT_MS);
    if (!result) {
        giveUp("erasing timed out");
        return false;
    }
    GError* error = nullptr;
    // False without an error: there was nothing to erase.
    api()->password_clear_finish(result, &error);
    api()->object_unref(result);
    if (!error) return true;
    giveUp(takeError(error, "erasing failed"));
    return false;
}

}  // namespace rdv
