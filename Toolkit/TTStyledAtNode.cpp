/*
 * Gives a mention element its class name, whose colon lets TTStyledTextLabel highlight it, and
 * turns its default action into a notification for the observers.
 */
#include "Toolkit/TTStyledAtNode.h"

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Value.h"

BASE_REGISTER_CLASS(TTStyledAtNode, gfx::StyledNode)

TTStyledAtNode::TTStyledAtNode() : gfx::StyledNode(Kind::Element) { className = kClassName; }
TTStyledAtNode::~TTStyledAtNode() = default;

void TTStyledAtNode::performDefaultAction() {
  base::NotificationCenter::defaultCenter().post(
      kNotification, nullptr, base::Value::dictionary({{"name", name}, {"userId", userId}}));
}
