// A write whose request URL is missing could never be sent: its task would fail on every
// resend for ever. Such a write is refused before any row is stored, and the message type is
// broadcast with the result -2 so the screen that asked is told.
#pragma once

class ResourceHandler;

class OutboxURLGuard {
 public:
  static constexpr int kNoURLResult = -2;

  OutboxURLGuard() = delete;
  // True (and the refusal broadcast) when `handler` has no URL.
  static bool refuses(const ResourceHandler& handler, int type);
};
