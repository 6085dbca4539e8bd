// How the star-sign picker ("ConstellationPickerController", opened by name with
// {"delegate"}) hands back the picked row of kConstellationList.
#pragma once

struct Constellation;

class ConstellationPickerDelegate {
 public:
  virtual ~ConstellationPickerDelegate() = default;
  virtual void didPickedConstellation(const Constellation* constellation) = 0;
};
