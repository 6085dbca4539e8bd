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
  // Counts one piece of work for as long as it lives. Movable, not copyable.
  class Token {
   public:
    Token();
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
  };

  // Pieces of work currently counted.
  static int count();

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
