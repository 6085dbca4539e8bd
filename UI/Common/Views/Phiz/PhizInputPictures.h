// The emoji a student picks go into the text being written as their codes ("[困]"): the inputs
// that take them show each code as its picture, as the message will once sent. A code is what
// the message text shows as a picture: "[" and "]" at most 13 characters apart around a key of
// the emoji list (not the verified-name mark, which no user writes). A gift's code ("[:name]")
// shows the picked gift's picture once the panel has downloaded it, and stays text until then.
#pragma once

#include <string>

#include "Platform/Kit/TextView.h"

namespace phiz_input {

// Finds the codes of a text and their pictures, by the emoji list of the session.
ui::TextView::InlinePictureFinder pictureFinder();
// Sets that finder on `view`.
void showPictures(ui::TextView& view);
// Where a gift's picture (its "_goods_src") is downloaded from.
std::string giftPictureURL(const std::string& src);

}  // namespace phiz_input
