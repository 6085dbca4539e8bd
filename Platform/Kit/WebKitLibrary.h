// ui::WebKitLibrary: the browser engine's functions (WPE WebKit, its freedesktop back end, and
// the Wayland buffer calls the back end's frames need), taken from the shared libraries when
// the first web page needs them.
//
// The program does not link the engine: it and the hundred-odd libraries it brings would be
// loaded and relocated before main() on every launch, for screens most launches never open.
// GLib and GObject are linked (the location client needs them anyway); everything the engine
// itself exports goes through this table.
//
//   get()        loads once (dlopen + dlsym, then the back end's shared-memory set-up) on the
//                main thread; nullptr when a library or one of its functions is missing, with
//                the reason in loadError() (logged once). Callers then keep the headless engine.
//
// Only .cpp files include this header (it brings the engine's own).
#pragma once

#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <wpe/webkit.h>
#include <wayland-server.h>

#include <string>

namespace ui {

struct WebKitLibrary {
  // libwpe
  decltype(&wpe_loader_init) loader_init = nullptr;
  decltype(&wpe_view_backend_dispatch_set_device_scale_factor) backend_set_scale = nullptr;
  decltype(&wpe_view_backend_dispatch_set_size) backend_set_size = nullptr;
  decltype(&wpe_view_backend_dispatch_touch_event) backend_touch = nullptr;
  decltype(&wpe_view_backend_dispatch_pointer_event) backend_pointer = nullptr;
  decltype(&wpe_view_backend_dispatch_axis_event) backend_axis = nullptr;
  decltype(&wpe_view_backend_dispatch_keyboard_event) backend_key = nullptr;
  decltype(&wpe_view_backend_add_activity_state) backend_add_state = nullptr;
  decltype(&wpe_view_backend_remove_activity_state) backend_remove_state = nullptr;
  decltype(&wpe_unicode_to_key_code) unicode_to_key_code = nullptr;
  // the freedesktop back end
  decltype(&wpe_fdo_initialize_shm) fdo_initialize_shm = nullptr;
  decltype(&wpe_view_backend_exportable_fdo_create) exportable_create = nullptr;
  decltype(&wpe_view_backend_exportable_fdo_destroy) exportable_destroy = nullptr;
  decltype(&wpe_view_backend_exportable_fdo_get_view_backend) exportable_view_backend = nullptr;
  decltype(&wpe_view_backend_exportable_fdo_dispatch_frame_complete) exportable_frame_complete =
      nullptr;
  decltype(&wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer)
      exportable_release_shm = nullptr;
  decltype(&wpe_fdo_shm_exported_buffer_get_shm_buffer) shm_exported_buffer = nullptr;
  // Wayland's shared-memory buffers
  decltype(&wl_shm_buffer_get_data) shm_data = nullptr;
  decltype(&wl_shm_buffer_get_width) shm_width = nullptr;
  decltype(&wl_shm_buffer_get_height) shm_height = nullptr;
  decltype(&wl_shm_buffer_get_stride) shm_stride = nullptr;
  decltype(&wl_shm_buffer_get_format) shm_format = nullptr;
  decltype(&wl_shm_buffer_begin_access) shm_begin_access = nullptr;
  decltype(&wl_shm_buffer_end_access) shm_end_access = nullptr;
  // WebKit
  decltype(&webkit_web_view_get_type) web_view_get_type = nullptr;
  decltype(&webkit_web_view_backend_new) web_view_backend_new = nullptr;
  decltype(&webkit_web_context_new_with_website_data_manager) context_new = nullptr;
  decltype(&webkit_website_data_manager_new_ephemeral) data_manager_new_ephemeral = nullptr;
  decltype(&webkit_website_data_manager_clear) data_manager_clear = nullptr;
  decltype(&webkit_web_context_get_website_data_manager) context_data_manager = nullptr;
  decltype(&webkit_web_context_set_cache_model) context_set_cache_model = nullptr;
  decltype(&webkit_web_context_get_cookie_manager) context_cookie_manager = nullptr;
  decltype(&webkit_web_context_allow_tls_certificate_for_host) context_allow_certificate = nullptr;
  decltype(&webkit_cookie_manager_set_accept_policy) cookie_set_policy = nullptr;
  decltype(&webkit_web_view_get_settings) view_settings = nullptr;
  decltype(&webkit_settings_set_javascript_can_open_windows_automatically) settings_open_windows =
      nullptr;
  decltype(&webkit_settings_set_allow_file_access_from_file_urls) settings_file_access = nullptr;
  decltype(&webkit_settings_set_allow_universal_access_from_file_urls) settings_universal_access =
      nullptr;
  decltype(&webkit_settings_set_enable_developer_extras) settings_developer_extras = nullptr;
  decltype(&webkit_settings_set_enable_javascript_markup) settings_script_markup = nullptr;
  decltype(&webkit_web_view_set_background_color) view_set_background = nullptr;
  decltype(&webkit_web_view_load_request) view_load_request = nullptr;
  decltype(&webkit_web_view_load_html) view_load_html = nullptr;
  decltype(&webkit_web_view_stop_loading) view_stop = nullptr;
  decltype(&webkit_web_view_get_uri) view_uri = nullptr;
  decltype(&webkit_web_view_get_main_resource) view_main_resource = nullptr;
  decltype(&webkit_web_view_is_loading) view_is_loading = nullptr;
  decltype(&webkit_web_view_run_javascript) view_run_javascript = nullptr;
  decltype(&webkit_web_view_run_javascript_finish) view_run_javascript_finish = nullptr;
  decltype(&webkit_web_view_get_user_content_manager) view_content_manager = nullptr;
  decltype(&webkit_user_content_manager_register_script_message_handler) register_message_handler =
      nullptr;
  decltype(&webkit_user_content_manager_add_script) add_user_script = nullptr;
  decltype(&webkit_user_script_new) user_script_new = nullptr;
  decltype(&webkit_user_script_new_for_world) user_script_new_for_world = nullptr;
  decltype(&webkit_user_script_unref) user_script_unref = nullptr;
  decltype(&webkit_javascript_result_get_js_value) result_value = nullptr;
  decltype(&webkit_javascript_result_unref) result_unref = nullptr;
  decltype(&jsc_value_to_string) js_to_string = nullptr;
  decltype(&jsc_value_is_undefined) js_is_undefined = nullptr;
  decltype(&jsc_value_is_null) js_is_null = nullptr;
  decltype(&webkit_uri_request_new) request_new = nullptr;
  decltype(&webkit_uri_request_get_uri) request_uri = nullptr;
  decltype(&webkit_uri_request_get_http_method) request_method = nullptr;
  decltype(&webkit_uri_request_get_http_headers) request_headers = nullptr;
  decltype(&webkit_navigation_policy_decision_get_navigation_action) decision_action = nullptr;
  decltype(&webkit_navigation_action_get_request) action_request = nullptr;
  decltype(&webkit_navigation_action_get_navigation_type) action_type = nullptr;
  decltype(&webkit_navigation_action_is_redirect) action_is_redirect = nullptr;
  decltype(&webkit_navigation_action_is_user_gesture) action_is_user_gesture = nullptr;
  decltype(&webkit_policy_decision_use) decision_use = nullptr;
  decltype(&webkit_policy_decision_ignore) decision_ignore = nullptr;
  // libsoup (request headers)
  void (*soup_headers_append)(void* headers, const char* name, const char* value) = nullptr;

  static const WebKitLibrary* get();
  static std::string loadError();
};

}  // namespace ui
