/*
 * Receives the tapped cell and its markup from PhizView::tap().
 */
#pragma once

#include <string>

class PhizView;

class PhizViewDelegate {
 public:
  virtual ~PhizViewDelegate() = default;
  virtual void phizMeaning(PhizView& view, const std::string& meaning) = 0;
};
