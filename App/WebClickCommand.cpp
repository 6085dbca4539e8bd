/*
 * Sorts a link's text into one of the command forms by plain searches. The text message is tried
 * first: it holds at least two "=" and would fail the test for exactly one that guards the other
 * forms.
 */
#include "App/WebClickCommand.h"

#include <algorithm>

#include "Platform/Base/Json.h"

WebClickCommand WebClickCommand::parse(std::string_view text) {
  WebClickCommand command;
  const auto to = text.find("to=");
  const auto content = text.find("content=");
  if (to != std::string_view::npos && content != std::string_view::npos &&
      text.find('&') != std::string_view::npos) {
    const auto end = text.find('&', to);
    // A recipient without its end is no form pages use.
    if (end == std::string_view::npos) return command;
    command.form = Form::TextMessage;
    // In "to=123&content=hi" the "&" is at 6, so the recipient has 6 - 0 - 3 = 3 characters; the
    // body starts at 7 + 8 = 15 and runs to the end, further "&" included.
    command.recipient = std::string(text.substr(to + 3, end - to - 3));
    command.body = std::string(text.substr(content + 8));
    return command;
  }
  if (std::count(text.begin(), text.end(), '=') != 1) return command;
  const auto equals = text.find('=');
  const std::string_view form = text.substr(0, equals);
  const std::string_view value = text.substr(equals + 1);
  if (form == "module") {
    command.form = Form::Module;
    command.module = std::string(value);
  } else if (form == "json") {
    command.form = Form::Json;
    const base::Value request = base::Json::parse(value);
    command.module = request["module"].isString() ? request["module"].stringValue() : std::string();
    const base::Value arguments = request["argArr"];
    // The count test guards the subtraction; an empty array leaves the argument unset.
    if (arguments.isArray() && arguments.count() > 0) command.argument = arguments[arguments.count() - 1];
  }
  return command;
}
