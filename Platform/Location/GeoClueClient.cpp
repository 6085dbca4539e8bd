#include "Platform/Location/GeoClueClient.h"

#include <gio/gio.h>

#include <future>
#include <thread>

#include "Platform/Base/Logging.h"

namespace location {

namespace {

constexpr const char* kService = "org.freedesktop.GeoClue2";
constexpr const char* kManagerPath = "/org/freedesktop/GeoClue2/Manager";
constexpr const char* kManager = "org.freedesktop.GeoClue2.Manager";
constexpr const char* kClient = "org.freedesktop.GeoClue2.Client";
constexpr const char* kLocation = "org.freedesktop.GeoClue2.Location";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr int kCallTimeoutMs = 3000;
// "Exact" accuracy: the best the service can give.
constexpr unsigned kAccuracyExact = 8;

}  // namespace

struct GeoClueClient::State {
  GMainContext* context = nullptr;
  GMainLoop* loop = nullptr;
  GDBusConnection* bus = nullptr;
  std::string clientPath;
  guint subscription = 0;
  Update onUpdate;
  std::thread thread;

  GVariant* call(const std::string& path, const char* interface, const char* method,
                 GVariant* args, const char* replyType) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, kService, path.c_str(), interface, method, args,
        replyType ? G_VARIANT_TYPE(replyType) : nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs,
        nullptr, &error);
    if (!reply) {
      TLOG_INFO("GeoClue %s: %s", method, error ? error->message : "no reply");
      if (error) g_error_free(error);
    }
    return reply;
  }

  bool setProperty(const char* name, GVariant* value) {
    GVariant* reply = call(clientPath, kProperties, "Set",
                           g_variant_new("(ssv)", kClient, name, value), nullptr);
    if (reply) g_variant_unref(reply);
    return reply != nullptr;
  }

  double locationDouble(const std::string& path, const char* name) {
    GVariant* reply = call(path, kProperties, "Get", g_variant_new("(ss)", kLocation, name), "(v)");
    if (!reply) return 0;
    GVariant* inner = nullptr;
    g_variant_get(reply, "(v)", &inner);
    const double value = g_variant_is_of_type(inner, G_VARIANT_TYPE_DOUBLE) ? g_variant_get_double(inner) : 0;
    g_variant_unref(inner);
    g_variant_unref(reply);
    return value;
  }

  static void onLocationUpdated(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                const gchar*, GVariant* parameters, gpointer data) {
    auto* self = static_cast<State*>(data);
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(oo)"))) return;
    const gchar* newPath = nullptr;
    g_variant_get(parameters, "(&o&o)", nullptr, &newPath);
    if (!newPath) return;
    const std::string path = newPath;
    self->onUpdate(self->locationDouble(path, "Latitude"), self->locationDouble(path, "Longitude"),
                   self->locationDouble(path, "Accuracy"));
  }

  bool connect(const std::string& address, const std::string& desktopId, unsigned threshold) {
    GError* error = nullptr;
    if (address.empty()) {
      bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    } else {
      bus = g_dbus_connection_new_for_address_sync(
          address.c_str(),
          GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                               G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
          nullptr, nullptr, &error);
    }
    if (!bus) {
      TLOG_INFO("no D-Bus for GeoClue: %s", error ? error->message : "");
      if (error) g_error_free(error);
      return false;
    }
    GVariant* reply = call(kManagerPath, kManager, "GetClient", nullptr, "(o)");
    if (!reply) return false;
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    clientPath = path ? path : "";
    g_variant_unref(reply);
    if (clientPath.empty() || !setProperty("DesktopId", g_variant_new_string(desktopId.c_str())) ||
        !setProperty("DistanceThreshold", g_variant_new_uint32(threshold)) ||
        !setProperty("RequestedAccuracyLevel", g_variant_new_uint32(kAccuracyExact)))
      return false;
    subscription = g_dbus_connection_signal_subscribe(
        bus, kService, kClient, "LocationUpdated", clientPath.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &State::onLocationUpdated, this, nullptr);
    reply = call(clientPath, kClient, "Start", nullptr, nullptr);
    if (reply) g_variant_unref(reply);
    return reply != nullptr;
  }

  void disconnect() {
    if (!bus) return;
    if (subscription) g_dbus_connection_signal_unsubscribe(bus, subscription);
    if (!clientPath.empty()) {
      GVariant* reply = call(clientPath, kClient, "Stop", nullptr, nullptr);
      if (reply) g_variant_unref(reply);
    }
    g_object_unref(bus);
    bus = nullptr;
  }
};

std::unique_ptr<GeoClueClient> GeoClueClient::start(const std::string& busAddress,
                                                    const std::string& desktopId,
                                                    unsigned distanceThreshold, Update onUpdate) {
  auto state = std::make_unique<State>();
  state->onUpdate = std::move(onUpdate);
  state->context = g_main_context_new();
  state->loop = g_main_loop_new(state->context, FALSE);
  std::promise<bool> started;
  auto result = started.get_future();
  State* s = state.get();
  state->thread = std::thread([s, busAddress, desktopId, distanceThreshold, &started] {
    g_main_context_push_thread_default(s->context);
    const bool ok = s->connect(busAddress, desktopId, distanceThreshold);
    started.set_value(ok);
    if (ok) g_main_loop_run(s->loop);
    s->disconnect();
    g_main_context_pop_thread_default(s->context);
  });
  if (!result.get()) {
    state->thread.join();
    g_main_loop_unref(state->loop);
    g_main_context_unref(state->context);
    return nullptr;
  }
  return std::unique_ptr<GeoClueClient>(new GeoClueClient(std::move(state)));
}

GeoClueClient::GeoClueClient(std::unique_ptr<State> state) : state_(std::move(state)) {}

GeoClueClient::~GeoClueClient() {
  // Quitting from the client's own context: the loop may not have begun running yet.
  g_main_context_invoke(state_->context, [](gpointer loop) -> gboolean {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }, state_->loop);
  state_->thread.join();
  g_main_loop_unref(state_->loop);
  g_main_context_unref(state_->context);
}

}  // namespace location
