// Stands in for a screen that the home feed and topic pages open but whose feature has not
// arrived yet (the post browser, a fun test, a duel, a channel, the news pages, the topic
// composer): registered under that screen's class name unless the class exists, it says which
// screen it holds the place of and keeps the argument the screen was opened with, the record
// the real screen will show.
#pragma once

#include "Platform/Base/Value.h"
#include "UI/Home/Components/ComponentPlaceholderController.h"

class FeedTargetPlaceholder : public ComponentPlaceholderController {
 public:
  using ComponentPlaceholderController::ComponentPlaceholderController;

  void initWithJS(const base::Value& argument) override { argument_ = argument; }
  const base::Value& argument() const { return argument_; }

  // Registers a placeholder under each target's name that has no class yet.
  static void registerPlaceholders();

 private:
  base::Value argument_;
};
