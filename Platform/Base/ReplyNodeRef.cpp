/*
 * Copies go through share(), which turns a borrowed tree pointer into an owning one, while a move
 * hands over the source's ownership state as it is.
 */
#include "Platform/Base/ReplyNodeRef.h"

#include "Platform/Base/ReplyTree.h"

namespace base {

// The tree must not be null; it is read through strong_ because the move has emptied the
// parameter.
ReplyNodeRef::ReplyNodeRef(std::shared_ptr<const ReplyTree> tree, std::uint32_t node)
    : strong_(std::move(tree)),
      tree_(strong_.get()),
      node_(node),
      array_(tree_->node(node).kind() == ReplyTree::Kind::Array) {}

ReplyNodeRef ReplyNodeRef::inside(const ReplyTree* tree, std::uint32_t node) {
  return ReplyNodeRef(tree, node, tree->node(node).kind() == ReplyTree::Kind::Array);
}

ReplyNodeRef::ReplyNodeRef(const ReplyNodeRef& other)
    : strong_(other.share()), tree_(other.tree_), node_(other.node_), array_(other.array_) {}

ReplyNodeRef& ReplyNodeRef::operator=(const ReplyNodeRef& other) {
  // Without this check, self-assignment would make a non-owning reference own its tree.
  if (this != &other) {
    strong_ = other.share();
    tree_ = other.tree_;
    node_ = other.node_;
    array_ = other.array_;
  }
  return *this;
}

ReplyNodeRef::~ReplyNodeRef() = default;

std::shared_ptr<const ReplyTree> ReplyNodeRef::share() const {
  if (strong_) return strong_;
  // Needs a tree that some shared_ptr still holds.
  return tree_ != nullptr ? tree_->shared_from_this() : nullptr;
}

}  // namespace base
