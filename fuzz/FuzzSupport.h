// What every fuzz target shares.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Value.h"

namespace fuzz {

// Parsers log what they refuse; millions of refused inputs would drown the fuzzer's own output.
// Call at the top of the target: the first call silences the log, the others cost nothing.
inline void silenceLogs() {
  static const bool silenced = [] {
    base::Logger::setSink([](base::LogLevel, const std::string&) {});
    return true;
  }();
  (void)silenced;
}

// This process's folder for a target's files (seed files, or each input written out): made on
// the first call, removed when the process ends (the path is kept to the end on purpose: the
// exit handler reads it). It lies under $TMPDIR when that is set, else in memory (/dev/shm)
// where there is such a folder, else in /tmp: a file written, read and removed for every input
// costs a disk file system several times what the target's own work does.
inline std::string*& scratchPath() {
  static std::string* path = nullptr;
  return path;
}
inline const std::string& scratchFolder(std::string_view name) {
  if (!scratchPath()) {
    std::string base = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) {
      base = tmp;
    } else if (::access("/dev/shm", W_OK) == 0) {
      base = "/dev/shm";
    }
    scratchPath() = new std::string(base + "/fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::create_directories(*scratchPath(), ignored);
    std::atexit([] {
      std::error_code ignoredToo;
      std::filesystem::remove_all(*scratchPath(), ignoredToo);
    });
  }
  return *scratchPath();
}

// Runs what the input left for the main loop, as the app's loop would right after: a target
// whose screens post work (or start image loads that answer there) would otherwise keep every
// view and record of every input alive in the loop's queue. The first call makes the fuzzer's
// thread the main thread.
inline void drainMainLoop() {
  static const bool bound = base::MainLoop::current().bindToCurrentThread();
  if (bound) base::MainLoop::current().runUntilIdle();
}

// A page file's {"CampusSpace", "DispalyData"} wrappers: every tile height written ("news_h")
// is a non-negative whole number in decimal text, or the run aborts.
inline void checkTileHeights(const base::Value& wrappers) {
  auto list = wrappers.arrayRef();
  if (!list) return;
  for (const auto& wrapper : list->items()) {
    const base::Value h = wrapper["DispalyData"]["news_h"];
    if (!h.isPresent()) continue;
    const std::string text = h.stringValue();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) std::abort();
  }
}

// A reply with the address of its request: the input's first line is the request URL, the rest
// the reply's JSON. Without a newline the whole input is the JSON and the URL is empty. A reply
// that is a dictionary carries the URL as "VxUploadModule_url", as the engine's replies do.
struct AddressedReply {
  std::string url;
  base::Value reply;
};

inline AddressedReply addressedReply(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  AddressedReply out;
  if (newline != std::string::npos) out.url = input.substr(0, newline);
  out.reply = base::Json::parse(newline == std::string::npos ? input : input.substr(newline + 1));
  if (out.reply.isDictionary()) out.reply.set("VxUploadModule_url", out.url);
  return out;
}

}  // namespace fuzz
