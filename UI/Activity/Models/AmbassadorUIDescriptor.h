// The section plan of the contestant photo page: one section per merged round post, plus one
// for the comments when there are any. An empty list of merged posts leaves the plan as it was.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class DMAmbassador;
class DMSpaceComments;

class AmbassadorUIDescriptor {
 public:
  using Posts = std::vector<std::shared_ptr<DMAmbassador>>;
  using Comments = std::vector<std::shared_ptr<DMSpaceComments>>;

  void loadDataWithSpaceArr(const Posts& spaceArr, const Comments& comments);
  // A round section: 1 for its text when it has one, plus 1 for its photos when it has any;
  // any other section: the comments.
  static std::size_t numberOfRowsInSection(std::size_t section, const Posts& spaceArr, const Comments& comments);
  std::size_t sectionCount() const { return sectionCount_; }
  const Posts& ambassadorArr() const { return ambassadorArr_; }

 private:
  std::size_t sectionCount_ = 0;
  Posts ambassadorArr_;
};
