/*
 * Opens five shared libraries, fills one static table of function pointers from them and starts
 * the shared-memory back end, all on the first call of get(). The steps form a chain: a library is
 * opened once the one before it is there, a symbol is looked up while no earlier one was missing,
 * and the set-up calls go through the table after it is full. The first failure therefore ends the
 * work, and its reason stays in one static string that loadError() returns. The outcome, pointer
 * or nullptr, is kept for the rest of the process, so a failed load is not tried again.
 */
#include "Platform/Kit/WebKitLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "Platform/Base/Logging.h"

namespace ui {

namespace {

// One string shared by the helpers below and loadError(). As a function-local static it is built
// at first use, so it is ready whatever the order of static initialization.
std::string& errorText() {
  static std::string text;
  return text;
}

// Fills `slot` from `handle`; false (and the reason kept) when the symbol is missing.
template <typename Fn>
bool take(void* handle, Fn& slot, const char* name) {
  // dlsym gives an untyped address and Fn is deduced from the slot, so the compiler cannot tell
  // whether the name belongs to that slot: the pairs listed in load() have to match.
  slot = reinterpret_cast<Fn>(dlsym(handle, name));
  if (!slot) errorText() = std::string("missing ") + name;
  return slot != nullptr;
}

// RTLD_NOW resolves the library's undefined functions here, so an unmet one makes the open fail
// with a message instead of ending the program at a later call. RTLD_GLOBAL lets libraries opened
// afterwards bind to its symbols.
void* open(const char* file) {
  void* h = dlopen(file, RTLD_NOW | RTLD_GLOBAL);
  if (!h) {
    // dlerror() clears its message as it returns it, so it is called once and the result kept; it
    // can also be null, which must not reach std::string.
    const char* e = dlerror();
    errorText() = std::string("cannot open ") + file + (e ? std::string(": ") + e : std::string());
  }
  return h;
}

WebKitLibrary* load() {
  // Static because get() hands out its address. The library handles are not closed on any path, so
  // the pointers taken from them stay valid.
  static WebKitLibrary lib;
  void* wpe = open("libwpe-1.0.so.1");
  // A null handle passes down the chain: if this open fails, wl, wk and soup become null without
  // an attempt, and errorText() still names this library. Testing soup alone thus covers all five.
  void* fdo = wpe ? open("libWPEBackend-fdo-1.0.so.1") : nullptr;
  void* wl = fdo ? open("libwayland-server.so.0") : nullptr;
  void* wk = wl ? open("libWPEWebKit-1.1.so.0") : nullptr;
  void* soup = wk ? open("libsoup-3.0.so.0") : nullptr;
  if (!soup) return nullptr;
  bool ok = true;
// `#name` makes the string for dlsym out of the C function's name, and `ok &&` skips the lookups
// after a miss. If the tenth symbol is missing, the slots after it stay nullptr and the message
// names the tenth, not the last.
#define TAKE(h, slot, name) ok = ok && take(h, lib.slot, #name)
  TAKE(wpe, loader_init, wpe_loader_init);
  TAKE(wpe, backend_set_scale, wpe_view_backend_dispatch_set_device_scale_factor);
  TAKE(wpe, backend_set_size, wpe_view_backend_dispatch_set_size);
  TAKE(wpe, backend_touch, wpe_view_backend_dispatch_touch_event);
  TAKE(wpe, backend_pointer, wpe_view_backend_dispatch_pointer_event);
  TAKE(wpe, backend_axis, wpe_view_backend_dispatch_axis_event);
  TAKE(wpe, backend_key, wpe_view_backend_dispatch_keyboard_event);
  TAKE(wpe, backend_add_state, wpe_view_backend_add_activity_state);
  TAKE(wpe, backend_remove_state, wpe_view_backend_remove_activity_state);
  TAKE(wpe, unicode_to_key_code, wpe_unicode_to_key_code);
  TAKE(fdo, fdo_initialize_shm, wpe_fdo_initialize_shm);
  TAKE(fdo, exportable_create, wpe_view_backend_exportable_fdo_create);
  TAKE(fdo, exportable_destroy, wpe_view_backend_exportable_fdo_destroy);
  TAKE(fdo, exportable_view_backend, wpe_view_backend_exportable_fdo_get_view_backend);
  TAKE(fdo, exportable_frame_complete, wpe_view_backend_exportable_fdo_dispatch_frame_complete);
  TAKE(fdo, exportable_release_shm,
       wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer);
  TAKE(fdo, shm_exported_buffer, wpe_fdo_shm_exported_buffer_get_shm_buffer);
  TAKE(wl, shm_data, wl_shm_buffer_get_data);
  TAKE(wl, shm_width, wl_shm_buffer_get_width);
  TAKE(wl, shm_height, wl_shm_buffer_get_height);
  TAKE(wl, shm_stride, wl_shm_buffer_get_stride);
  TAKE(wl, shm_format, wl_shm_buffer_get_format);
  TAKE(wl, shm_begin_access, wl_shm_buffer_begin_access);
  TAKE(wl, shm_end_access, wl_shm_buffer_end_access);
  TAKE(wk, web_view_get_type, webkit_web_view_get_type);
  TAKE(wk, web_view_backend_new, webkit_web_view_backend_new);
  TAKE(wk, context_new, webkit_web_context_new_with_website_data_manager);
  TAKE(wk, data_manager_new_ephemeral, webkit_website_data_manager_new_ephemeral);
  TAKE(wk, data_manager_clear, webkit_website_data_manager_clear);
  TAKE(wk, context_data_manager, webkit_web_context_get_website_data_manager);
  TAKE(wk, context_set_cache_model, webkit_web_context_set_cache_model);
  TAKE(wk, context_cookie_manager, webkit_web_context_get_cookie_manager);
  TAKE(wk, context_allow_certificate, webkit_web_context_allow_tls_certificate_for_host);
  TAKE(wk, cookie_set_policy, webkit_cookie_manager_set_accept_policy);
  TAKE(wk, view_settings, webkit_web_view_get_settings);
  TAKE(wk, settings_open_windows, webkit_settings_set_javascript_can_open_windows_automatically);
  TAKE(wk, settings_file_access, webkit_settings_set_allow_file_access_from_file_urls);
  TAKE(wk, settings_universal_access, webkit_settings_set_allow_universal_access_from_file_urls);
  TAKE(wk, settings_developer_extras, webkit_settings_set_enable_developer_extras);
  TAKE(wk, settings_script_markup, webkit_settings_set_enable_javascript_markup);
  TAKE(wk, view_set_background, webkit_web_view_set_background_color);
  TAKE(wk, view_load_request, webkit_web_view_load_request);
  TAKE(wk, view_load_html, webkit_web_view_load_html);
  TAKE(wk, view_stop, webkit_web_view_stop_loading);
  TAKE(wk, view_uri, webkit_web_view_get_uri);
  TAKE(wk, view_main_resource, webkit_web_view_get_main_resource);
  TAKE(wk, view_is_loading, webkit_web_view_is_loading);
  TAKE(wk, view_run_javascript, webkit_web_view_run_javascript);
  TAKE(wk, view_run_javascript_finish, webkit_web_view_run_javascript_finish);
  TAKE(wk, view_content_manager, webkit_web_view_get_user_content_manager);
  TAKE(wk, register_message_handler, webkit_user_content_manager_register_script_message_handler);
  TAKE(wk, add_user_script, webkit_user_content_manager_add_script);
  TAKE(wk, user_script_new, webkit_user_script_new);
  TAKE(wk, user_script_new_for_world, webkit_user_script_new_for_world);
  TAKE(wk, user_script_unref, webkit_user_script_unref);
  TAKE(wk, result_value, webkit_javascript_result_get_js_value);
  TAKE(wk, result_unref, webkit_javascript_result_unref);
  TAKE(wk, js_to_string, jsc_value_to_string);
  TAKE(wk, js_is_undefined, jsc_value_is_undefined);
  TAKE(wk, js_is_null, jsc_value_is_null);
  TAKE(wk, request_new, webkit_uri_request_new);
  TAKE(wk, request_uri, webkit_uri_request_get_uri);
  TAKE(wk, request_method, webkit_uri_request_get_http_method);
  TAKE(wk, request_headers, webkit_uri_request_get_http_headers);
  TAKE(wk, decision_action, webkit_navigation_policy_decision_get_navigation_action);
  TAKE(wk, action_request, webkit_navigation_action_get_request);
  TAKE(wk, action_type, webkit_navigation_action_get_navigation_type);
  TAKE(wk, action_is_redirect, webkit_navigation_action_is_redirect);
  TAKE(wk, action_is_user_gesture, webkit_navigation_action_is_user_gesture);
  TAKE(wk, decision_use, webkit_policy_decision_use);
  TAKE(wk, decision_ignore, webkit_policy_decision_ignore);
  TAKE(soup, soup_headers_append, soup_message_headers_append);
#undef TAKE
  // Has to come before the calls below, which go through slots that are null when a lookup failed
  // or was skipped.
  if (!ok) return nullptr;
  if (!lib.loader_init("libWPEBackend-fdo-1.0.so.1")) {
    errorText() = "the freedesktop back end did not load";
    return nullptr;
  }
  // Frames come back as shared memory: no display, compositor or GPU is needed.
  if (!lib.fdo_initialize_shm()) {
    errorText() = "the back end's shared-memory export did not start";
    return nullptr;
  }
  return &lib;
}

}  // namespace

// The static's initializer runs once, and a nullptr is kept just as a good pointer is: later calls
// return it without touching the libraries or logging again.
const WebKitLibrary* WebKitLibrary::get() {
  static const WebKitLibrary* lib = [] {
    const WebKitLibrary* l = load();
    if (!l) TLOG_WARN("web engine: %s; web views keep the headless engine", errorText().c_str());
    return l;
  }();
  return lib;
}

// Empty before the first get() and after a load that succeeded.
std::string WebKitLibrary::loadError() { return errorText(); }

}  // namespace ui
