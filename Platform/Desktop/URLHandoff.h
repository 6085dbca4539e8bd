// The desktop's URL hand-off: how another program gives the running app a URL (the answer of
// another application to this one, say), as ui::Application::handOffURL(url, sender).
//
// The running app listens (URLHandoffListener) on a Unix-domain socket: in $XDG_RUNTIME_DIR
// when it names an absolute folder, else in a private folder "/tmp/quadhaven-<uid>" that it
// makes (mode 0700) and uses only while it is a real folder owned by this user and open to
// nobody else. The socket itself is made owner-only before it listens.
//
// A second launch, "quadhaven --open-url URL [--from ID]", connects (sendURLHandoff), sends one
// message and reads one answer:
//   message  "<URL>\n<sender's identifier>\n"  (the identifier may be empty), at most
//            kMaxMessageBytes; the URL must parse as an absolute net::Url, the identifier is
//            letters, digits, '.', '-' and '_' only
//   answer   "accepted\n" when the app's delegate took the URL, "refused\n" when the message
//            was not one or the delegate did not take it
//
// The listener serves one connection at a time on a thread of its own. It takes messages only
// from processes of its own user (SO_PEERCRED), refuses one longer than kMaxMessageBytes or not
// in the form above, and posts each accepted one onto the main loop, where handOffURL() runs;
// the answer goes back once the main thread has run it. The sender's identifier is what the
// sending program says it is: any program of the same user may claim any identifier.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct HandoffMessage {
  static constexpr std::size_t kMaxMessageBytes = 4096;
  static constexpr std::size_t kMaxSourceBytes = 255;

  std::string url;
  std::string sourceApplication;

  // The message in the bytes received, or nullopt when they are not one (see above).
  static std::optional<HandoffMessage> parse(std::string_view bytes);
  // The bytes to send; nullopt when the URL or the identifier could not be parsed back.
  std::optional<std::string> serialize() const;
};

// Where the running app listens: "$XDG_RUNTIME_DIR/quadhaven-handoff.sock", else
// "/tmp/quadhaven-<uid>/handoff.sock". With `makeFolder` the fallback folder is made when
// missing. "" (with the reason in `error`) when the folder is unsafe or the path too long.
std::string handoffSocketPath(bool makeFolder, std::string* error);

class URLHandoffListener {
 public:
  explicit URLHandoffListener(std::string socketPath);
  ~URLHandoffListener();  // stop()
  URLHandoffListener(const URLHandoffListener&) = delete;
  URLHandoffListener& operator=(const URLHandoffListener&) = delete;

  // Binds the socket and starts listening. False (with the reason in `error`) when the path
  // cannot be bound, or another app already listens there; a socket file that nobody listens
  // on any more is replaced.
  bool start(std::string* error);
  // Stops listening and removes the socket file. Main thread; waits for the listener thread.
  void stop();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

enum class HandoffResult { Accepted, Refused, NoApp, NoAnswer, Failed };

// Hands the message to the app listening at `socketPath`. On anything but Accepted, `error`
// says what happened in words for the user.
HandoffResult sendURLHandoff(const std::string& socketPath, const HandoffMessage& message,
                             std::string* error);

}  // namespace ui
