/*
 * Builds three- and four-index tables of Fixed elements, each from one contiguous element block
 * and a separate array of pointers for each outer index. The allocators check the size of every
 * piece before the first malloc, then link the levels so that the first entry of each leads to the
 * start of the next. The free functions find the pieces through those first entries, which must
 * therefore stay unchanged while a table is in use. A refused size or a failed malloc ends the
 * program, so a caller never gets null.
 */
#include "shapes/shape_storage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace arkenta {

Table4 fold_stages = nullptr;
Table3 view_points = nullptr;

namespace {

// The largest piece a table may have. Counts whose products go beyond it (or
// that are not positive, so that no piece could be found again) are refused
// before anything is allocated, as if memory had run out.
constexpr uint64_t MAX_PIECE_BYTES = INT32_MAX;

[[noreturn]] void out_of_memory(const char* message) {
  std::fputs(message, stdout);
  std::fflush(stdout);
  std::exit(1);
}

// Multiplies the counts, refusing products that exceed the largest piece.
bool count_product(const int16_t* dims, int n, uint64_t element_size,
                   uint64_t* bytes) {
  uint64_t product = element_size;
  for (int i = 0; i < n; ++i) {
    if (dims[i] < 1) return false;
    product *= static_cast<uint64_t>(dims[i]);
    // Checked after each factor so that the product cannot wrap: it is below 2^31 before a step,
    // and a factor is at most 32767.
    if (product > MAX_PIECE_BYTES) return false;
  }
  *bytes = product;
  return true;
}

}  // namespace

Table3 alloc_table3(int16_t d0, int16_t d1, int16_t d2) {
  const char* const message = "Not enough memory for shape storage (3)\n";
  const int16_t dims[3] = {d0, d1, d2};
  uint64_t block_bytes;
  uint64_t row_bytes;
  uint64_t outer_bytes;
  if (!count_product(dims, 3, sizeof(Fixed), &block_bytes) ||
      !count_product(dims, 2, sizeof(Fixed*), &row_bytes) ||
      !count_product(dims, 1, sizeof(Fixed**), &outer_bytes)) {
    out_of_memory(message);
  }

  Fixed* block = static_cast<Fixed*>(std::malloc(block_bytes));
  Fixed** rows = static_cast<Fixed**>(std::malloc(row_bytes));
  Fixed*** outer = static_cast<Fixed***>(std::malloc(outer_bytes));
  if (block == nullptr || rows == nullptr || outer == nullptr) {
    out_of_memory(message);
  }

  const int32_t row_count = int32_t{d0} * d1;
  // With d1 = 5 and d2 = 3, table[2][1] is row 2 * 5 + 1 = 11, which starts at element 33.
  for (int32_t r = 0; r < row_count; ++r) rows[r] = block + r * d2;
  for (int32_t i = 0; i < d0; ++i) outer[i] = rows + i * d1;
  return outer;
}

Table4 alloc_table4(int16_t d0, int16_t d1, int16_t d2, int16_t d3) {
  const char* const message = "Not enough memory for shape storage (4)\n";
  const int16_t dims[4] = {d0, d1, d2, d3};
  uint64_t block_bytes;
  uint64_t row_bytes;
  uint64_t middle_bytes;
  uint64_t outer_bytes;
  if (!count_product(dims, 4, sizeof(Fixed), &block_bytes) ||
      !count_product(dims, 3, sizeof(Fixed*), &row_bytes) ||
      !count_product(dims, 2, sizeof(Fixed**), &middle_bytes) ||
      !count_product(dims, 1, sizeof(Fixed***), &outer_bytes)) {
    out_of_memory(message);
  }

  Fixed* block = static_cast<Fixed*>(std::malloc(block_bytes));
  Fixed** rows = static_cast<Fixed**>(std::malloc(row_bytes));
  Fixed*** middle = static_cast<Fixed***>(std::malloc(middle_bytes));
  Fixed**** outer = static_cast<Fixed****>(std::malloc(outer_bytes));
  if (block == nullptr || rows == nullptr || middle == nullptr ||
      outer == nullptr) {
    out_of_memory(message);
  }

  // With d1 = 6, d2 = 5 and d3 = 3, table[2][1][4] goes through middle entry 13 to row 69, which
  // starts at element 207.
  const int64_t row_count = int64_t{d0} * d1 * d2;
  for (int64_t r = 0; r < row_count; ++r) rows[r] = block + r * d3;
  const int64_t middle_count = int64_t{d0} * d1;
  for (int64_t m = 0; m < middle_count; ++m) middle[m] = rows + m * d2;
  for (int64_t i = 0; i < d0; ++i) outer[i] = middle + i * d1;
  return outer;
}

void free_table3(Table3 table) {
  if (table == nullptr) return;
  // The pieces are found through the first entry of each level.
  Fixed** rows = table[0];
  // Read before the first free, because the block can be reached only through rows, and rows only
  // through table.
  Fixed* block = rows[0];
  std::free(block);
  std::free(rows);
  std::free(table);
}

void free_table4(Table4 table) {
  if (table == nullptr) return;
  Fixed*** middle = table[0];
  Fixed** rows = middle[0];
  Fixed* block = rows[0];
  std::free(block);
  std::free(rows);
  std::free(middle);
  std::free(table);
}

}  // namespace arkenta
