/*
 * Plays a load as a series of posted main-loop tasks that call the client, with outcomes
 * registered beforehand. Each load, and stop() too, raises a generation number; a task carrying an
 * older number does nothing. Page-made navigations are only offered to the client, whose answer is
 * returned, and start no load here.
 */
#include "Platform/Kit/HeadlessWebEngine.h"

#include "Platform/Base/MainLoop.h"

namespace ui {

HeadlessWebEngine::HeadlessWebEngine() = default;
HeadlessWebEngine::~HeadlessWebEngine() = default;

void HeadlessWebEngine::load(const WebRequest& request) {
  loads_.push_back(request);
  start(request.url);
}

void HeadlessWebEngine::loadHTMLString(const std::string& html, const std::string& baseURL) {
  html_ = html;
  start(baseURL);
}

void HeadlessWebEngine::start(const std::string& url) {
  // If a second load starts before the first one's tasks run, they carry 1 while the counter is 2,
  // so only the second reports.
  unsigned generation = ++loadGeneration_;
  loading_ = true;
  const WebError* failure = nullptr;
  for (const auto& [prefix, error] : failures_) {
    // The loop does not stop at a match, so the latest registered one wins: with "ab" then "abc",
    // "abcd" gets the error of "abc". Empty prefixes are skipped, as they would match everything.
    if (!prefix.empty() && url.compare(0, prefix.size(), prefix) == 0) failure = &error;
  }
  bool fails = failure != nullptr;
  // Copied, because failures_ may grow and move its elements before the task runs.
  WebError error = fails ? *failure : WebError();
  std::weak_ptr<int> alive = alive_;
  auto& loop = base::MainLoop::current();
  loop.post(alive, [this, generation, url] {
    if (generation != loadGeneration_ || !client()) return;
    client()->engineDidStartLoad();
    // The page shows its document at once (the failure of a load named to fail comes later).
    committed_ = url;
    client()->engineDidCommitLoad(url, false);
  });
  loop.post(alive, [this, generation, fails, error] {
    // A second post: did-start always runs first, on an earlier turn.
    base::MainLoop::current().post(std::weak_ptr<int>(alive_), [this, generation, fails, error] {
      if (generation != loadGeneration_ || !loading_) return;
      loading_ = false;
      if (!client()) return;
      if (fails) {
        client()->engineDidFailLoad(error);
      } else {
        client()->engineDidFinishLoad();
      }
    });
  });
}

void HeadlessWebEngine::stop() {
  // Makes the queued tasks stale, so a stopped load reports neither finish nor failure.
  ++loadGeneration_;
  loading_ = false;
}

std::string HeadlessWebEngine::evaluateScript(const std::string& script) {
  // Recorded even when no result is registered; the answer is then an empty string.
  scripts_.push_back(script);
  auto it = scriptResults_.find(script);
  return it == scriptResults_.end() ? std::string() : it->second;
}

void HeadlessWebEngine::setScriptResult(const std::string& script, const std::string& result) {
  scriptResults_[script] = result;
}

void HeadlessWebEngine::setFailure(const std::string& urlPrefix, WebError error) {
  failures_.emplace_back(urlPrefix, std::move(error));
}

bool HeadlessWebEngine::clickLink(const std::string& url) {
  return navigate(url, WebNavigationType::LinkClicked);
}

bool HeadlessWebEngine::redirect(const std::string& url) {
  if (!client()) return false;
  // A server's answer, asked by no document.
  return client()->engineRequestsNavigation(WebRequest{url, {}, 60, {}}, WebNavigationType::Other);
}

bool HeadlessWebEngine::navigate(const std::string& url, WebNavigationType type) {
  if (!client()) return false;
  WebRequest request;
  request.url = url;
  request.documentURL = committed_;
  return client()->engineRequestsNavigation(request, type);
}

}  // namespace ui
