// ui::InstalledApps: the other applications this device "has installed", for the links that
// open them by their URL scheme ("<scheme>://<rest>"). The desktop keeps no such registry, so
// the setting "installed_apps" is the table: a dictionary of scheme -> program.
//
// install() registers a ui::Application URL handler for each scheme of the table, so
// canOpenURL() reports the app as installed and openURL() starts its program with the whole URL
// as one line on its standard input (no argument: a command line is any local user's to read,
// and a URL may carry what is the user's alone, such as the partner app's sign-on record). No shell sees the URL and no desktop-wide URL dispatcher is asked: what
// the URL carries reaches only the program the table names for its scheme. URLs with control
// characters or spaces are refused; so are schemes "http" and "https", which belong to the
// browser, and schemes that are not plain scheme names.
#pragma once

#include <string>

namespace ui {

class InstalledApps {
 public:
  static constexpr const char* kSettingName = "installed_apps";

  // Registers the handlers of the current table (again: adds the schemes added since).
  static void install();
  // The program the table names for a scheme (compared without case); "" for none.
  static std::string programForScheme(const std::string& scheme);
  // Starts the program of the URL's scheme with the URL on its input; false when the table names none, the
  // URL is refused or the program could not be started.
  static bool open(const std::string& url);
};

}  // namespace ui
