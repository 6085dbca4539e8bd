// The broadband kit's engine: dials the carrier's campus broadband (PPPoE) through the
// privileged launcher, tells whether the link is up and ends it.
//
// The link is the one pppd the launcher started for the kit, known by its link-name pid file
// ("<run dir>/ppp-esurfing.pid") and its own interface ("ppp-esurfing"): status and the dial's
// checks look at that process and that interface only, and a hang-up ends that pppd only, so a
// PPP link of anything else neither counts as connected nor is ended. The engine keeps no link
// state of its own: each call reads the pid file, the process table and the interfaces afresh,
// so a link made by an earlier run shows as connected.
//
// Created only over a kit folder that holds the launcher ("ESurfingCampus.bundle" in the app's
// resources); create() answers null without one, and the facade reports the kit unavailable.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class DialLauncher;
class InterfaceList;
class ProcessTable;

class SecurityPPPoE {
 public:
  // Status codes (the dial answers kConnected or kDialFailed).
  static constexpr int kConnected = 0;
  static constexpr int kConnecting = 1;
  static constexpr int kNotConnected = 2;
  static constexpr int kDialFailed = 3;

  static constexpr const char* kBundleName = "ESurfingCampus.bundle";
  static constexpr const char* kLauncherName = "esurfing-launcher";

  struct Providers {
    std::shared_ptr<ProcessTable> processes;
    std::shared_ptr<InterfaceList> interfaces;
    std::shared_ptr<DialLauncher> launcher;
  };
  struct Options {
    std::string runDirectory = "/run";
    // The dial's watch after the launcher answered: at most `rounds` looks, `roundPause` apart.
    int rounds = 16;
    std::chrono::milliseconds roundPause{1000};
  };

  // The kit folder of the app's resources.
  static std::string defaultKitFolder();
  // The system's process table and interfaces, and the folder's launcher through pkexec.
  static Providers systemProviders(const std::string& kitFolder);
  // Null when `kitFolder` is missing or holds no launcher.
  static std::unique_ptr<SecurityPPPoE> create(const std::string& kitFolder, Providers providers,
                                               Options options);
  static std::unique_ptr<SecurityPPPoE> create(const std::string& kitFolder, Providers providers);

  // Blocks (never call it on the main thread) until the link is up (kConnected) or the dial
  // has failed (kDialFailed); a failed dial ends the pppd it started.
  int dialupPPPoEWithName(const std::string& name, const std::string& password);
  // kConnected, kConnecting (the kit's pppd runs, its interface is not up yet) or
  // kNotConnected. Cheap enough to ask every second.
  int statusPPPoE();
  // Ends the kit's pppd when it runs; returns without waiting for it to end.
  void hangupPPPoE();

  // The id of the kit's pppd while it runs (its pid file names a running "pppd"), else 0.
  int startedPppd();
  // The kit's interface when it is up with an address, else nullopt.
  std::optional<std::string> checkPPPoEUP();

  const std::string& filePath() const { return filePath_; }

  SecurityPPPoE(std::string filePath, Providers providers, Options options);

 private:
  std::string filePath_;
  Providers providers_;
  Options options_;
};
