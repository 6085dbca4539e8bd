// base::PendingWork: a process-wide count of work in flight on other threads that will (or
// may) hand a result back to the main loop: every task queued or running on a DispatchQueue,
// every HTTP request in flight, the XMPP thread while it works, a media engine's job.
//
// The test task environment reads it to decide whether it may jump virtual time: while the
// count is above zero something real is still happening, so it waits in real time instead.
//
//   base::PendingWork::Token token;   // counted from here ...
//   ...                               // ... until the token is destroyed (or released)
#pragma once

namespace base {

class PendingWork {
 public:
  // What a token stands for: a piece of work that ends by itself (a task, a request), or the
  // thread of a session that lasts until someone ends it (a call's connection and voice,
  // waiting on the peer as much as working). Both are counted; sessionCount() tells the second
  // apart, for a program that waits for the app to have nothing left to do but its sessions.
  enum class Kind { Work, Session };

  // Counts one piece of work for as long as it lives. Movable, not copyable.
  class Token {
   public:
    explicit Token(Kind kind = Kind::Work);
    ~Token();
    Token(Token&& other) noexcept;
    Token& operator=(Token&& other) noexcept;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

    // Ends the count early; later calls and the destructor do nothing more.
    void release();
    bool isHeld() const { return held_; }

   private:
    bool held_;
    Kind kind_;
  };

  // Pieces of work currently counted, sessions among them.
  static int count();
  // The sessions among them.
  static int sessionCount();

  // When the count drops to zero, the main loop is woken so that a waiting task environment
  // re-checks for idleness at once.
  //
  // Blocks the calling thread for at most `realSeconds` until the count differs from `seen`.
  // Returns the count at return.
  static int waitForChange(int seen, double realSeconds);

 private:
  friend class Token;
  static void begin();
  static void end();
};

}  // namespace base
