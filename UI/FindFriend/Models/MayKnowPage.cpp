/*
 * Copies a server reply into a page, checking that the containers are dictionaries and the message
 * is a string, so that anything else leaves the default value.
 */
#include "UI/FindFriend/Models/MayKnowPage.h"

MayKnowPage MayKnowPage::parse(const base::Value& reply) {
  MayKnowPage page;
  const base::Value recommends = reply["recommends"];
  if (recommends.isDictionary()) {
    page.state = recommends["state"].intValue();
    recommends["students"].forEachItem([&page](const base::Value& person) {
      if (person.isDictionary()) page.students.push_back(person.deepCopy());
    });
  }
  const base::Value response = reply["response"];
  if (response.isString()) page.response = response.stringValue();
  return page;
}
