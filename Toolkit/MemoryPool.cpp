/*
 * Hands out bytes from the last of a growing list of blocks, keeping each block's fill count in
 * its first two bytes. Single allocations cannot be returned; they all end with the pool.
 */
#include "Toolkit/MemoryPool.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 2048;
constexpr std::size_t kHeader = sizeof(std::uint16_t);
constexpr std::size_t kMaxBlocks = 255;

std::uint16_t usedOf(const unsigned char* block) {
  std::uint16_t used;
  std::memcpy(&used, block, kHeader);
  return used;
}

}  // namespace

struct mpool {
  // Blocks are separate heap arrays, so pointers handed out stay valid when the vector grows.
  std::vector<std::unique_ptr<unsigned char[]>> blocks;
};

mpool* mpool_create() { return new mpool(); }

void* mpool_alloc(std::size_t size, mpool* pool) {
  if (!pool || size > kBlockSize - kHeader) return nullptr;
  unsigned char* block = pool->blocks.empty() ? nullptr : pool->blocks.back().get();
  // Space left in the previous block is given up: two requests of 1500 bytes exceed 2046 and take
  // two blocks.
  if (!block || usedOf(block) + size > kBlockSize - kHeader) {
    if (pool->blocks.size() >= kMaxBlocks) return nullptr;
    pool->blocks.push_back(std::make_unique<unsigned char[]>(kBlockSize));
    block = pool->blocks.back().get();
    const std::uint16_t none = 0;
    std::memcpy(block, &none, kHeader);
  }
  const std::uint16_t used = usedOf(block);
  const std::uint16_t after = static_cast<std::uint16_t>(used + size);
  std::memcpy(block, &after, kHeader);
  return block + kHeader + used;
}

void mpool_destroy(mpool* pool) { delete pool; }
