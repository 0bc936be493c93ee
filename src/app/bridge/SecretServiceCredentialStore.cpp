#include "app/bridge/SecretServiceCredentialStore.h"

#include <sys/stat.h>

#include <cstdlib>
#include <functional>

#include <libsecret/secret.h>

namespace rdv {

namespace {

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
    static GMainContext* c = g_main_context_new();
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
    call->result = G_ASYNC_RESULT(g_object_ref(result));
    call->done = true;
}

gboolean onDeadline(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

// Waits on our context until the call is done or `timeoutMs` have passed.
void waitFor(PendingCall* call, int timeoutMs) {
    bool passed = false;
    GSource* deadline = g_timeout_source_new(static_cast<guint>(timeoutMs));
    g_source_set_callback(deadline, onDeadline, &passed, nullptr);
    g_source_attach(deadline, context());
    while (!call->done && !passed) g_main_context_iteration(context(), TRUE);
    g_source_destroy(deadline);
    g_source_unref(deadline);
}

using StartCall = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

// Starts an asynchronous service call and waits for it with a deadline. The result (to be finished
// and released by the caller), or null when the service did not answer in time.
GAsyncResult* callWithDeadline(const StartCall& start, int timeoutMs) {
    g_main_context_push_thread_default(context());
    GCancellable* cancellable = g_cancellable_new();
    auto* call = new PendingCall;
    start(cancellable, onCallDone, call);
    waitFor(call, timeoutMs);
    if (!call->done) {
        // A cancelled call still reports back; give it a moment to do so.
        g_cancellable_cancel(cancellable);
        waitFor(call, 200);
    }
    g_object_unref(cancellable);
    g_main_context_pop_thread_default(context());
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
    if (error) g_error_free(error);
    return why;
}

}  // namespace

bool SecretServiceCredentialStore::serviceUsable() {
    if (service_ != Service::Unknown) return service_ == Service::Usable;
    if (!sessionBusConfigured()) {
        giveUp("no session bus");
        return false;
    }
    GAsyncResult* result = callWithDeadline(
        [](GCancellable* cancellable, GAsyncReadyCallback done, gpointer data) {
            secret_service_get(SECRET_SERVICE_OPEN_SESSION, cancellable, done, data);
        },
        PROBE_TIMEOUT_MS);
    if (!result) {
        giveUp("the Secret Service did not answer");
        return false;
    }
    GError* error = nullptr;
    SecretService* service = secret_service_get_finish(result, &error);
    g_object_unref(result);
    if (!service) {
        giveUp(takeError(error, "the Secret Service is not available"));
        return false;
    }
    g_object_unref(service);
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
                secret_password_store(&schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), s.c_str(), cancellable, done,
                                      data, "key", k.c_str(), nullptr);
            },
            CALL_TIMEOUT_MS);
        GError* error = nullptr;
        bool stored = result && secret_password_store_finish(result, &error);
        if (result) g_object_unref(result);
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
                secret_password_lookup(&schema(), cancellable, done, data, "key", k.c_str(), nullptr);
            },
            CALL_TIMEOUT_MS);
        if (result) {
            GError* error = nullptr;
            gchar* found = secret_password_lookup_finish(result, &error);
            g_object_unref(result);
            if (!error) {
                if (!found) return std::nullopt;
                std::string value(found);
                secret_password_free(found);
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
            secret_password_clear(&schema(), cancellable, done, data, "key", k.c_str(), nullptr);
        },
        CALL_TIMEOUT_MS);
    if (!result) {
        giveUp("erasing timed out");
        return false;
    }
    GError* error = nullptr;
    // False without an error: there was nothing to erase.
    secret_password_clear_finish(result, &error);
    g_object_unref(result);
    if (!error) return true;
    giveUp(takeError(error, "erasing failed"));
    return false;
}

}  // namespace rdv
