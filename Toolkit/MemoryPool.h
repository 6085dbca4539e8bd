// A small block allocator for tables that live for the whole run: up to 255 blocks of 2048
// bytes, each beginning with a 16-bit count of the bytes handed out, then the bytes themselves
// from front to back with no alignment (readers copy values out with memcpy).
#pragma once

#include <cstddef>

struct mpool;

// A new, empty pool.
mpool* mpool_create();
// `size` bytes from the pool; nullptr for a request of 2047 bytes or more, or when the 255
// blocks are used up. A request that does not fit in the current block opens a new block.
void* mpool_alloc(std::size_t size, mpool* pool);
// Frees the pool and every block (only tables that are thrown away again use it).
void mpool_destroy(mpool* pool);
