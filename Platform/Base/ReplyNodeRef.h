// A reference to an array or dictionary inside a parsed reply (a ReplyTree), as a Value holds it.
//
// Usually the reference owns a share of the tree. The exception is a reference stored inside a
// container that the tree itself owns (a node that was turned into a mutable container): that
// container is reachable only while the tree lives, and an owning reference from inside it back
// to the tree would keep the tree alive forever. Such a reference does not own; copying it (the
// only way a Value leaves a container in the ordinary API) always gives an owning one.
#pragma once

#include <cstdint>
#include <memory>

namespace base {

class ReplyTree;

class ReplyNodeRef {
 public:
  ReplyNodeRef(std::shared_ptr<const ReplyTree> tree, std::uint32_t node);
  // A reference that does not keep the tree alive, for containers the tree owns.
  static ReplyNodeRef inside(const ReplyTree* tree, std::uint32_t node);

  ReplyNodeRef(const ReplyNodeRef& other);
  ReplyNodeRef& operator=(const ReplyNodeRef& other);
  ReplyNodeRef(ReplyNodeRef&&) noexcept = default;
  ReplyNodeRef& operator=(ReplyNodeRef&&) noexcept = default;
  ~ReplyNodeRef();

  const ReplyTree& tree() const { return *tree_; }
  std::uint32_t node() const { return node_; }
  // Whether the node is an array (else a dictionary), kept here so that reading a Value's kind
  // needs no look into the tree.
  bool isArray() const { return array_; }
  bool owning() const { return strong_ != nullptr; }
  // An owning pointer to the tree.
  std::shared_ptr<const ReplyTree> share() const;

 private:
  friend class ReplyTree;
  ReplyNodeRef(const ReplyTree* tree, std::uint32_t node, bool array)
      : tree_(tree), node_(node), array_(array) {}

  std::shared_ptr<const ReplyTree> strong_;
  const ReplyTree* tree_ = nullptr;
  std::uint32_t node_ = 0;
  bool array_ = false;
};

}  // namespace base
