// What the star-sign picker tells the screen that opened it.
#pragma once

struct Constellation;

class ConstellationPickerDelegate {
 public:
  virtual ~ConstellationPickerDelegate() = default;
  // A row of kConstellationList; the picker pops itself right after.
  virtual void didPickedConstellation(const Constellation* sign) = 0;
};
