/*
 * Keeps a linked stack of 4 x 4 matrices and carries points through the top one in integer
 * arithmetic. create_matrix_stack comes first, since pushing, popping and every use of the current
 * matrix follow matrix_stack without a check. Rotations and turns change the top in place, and
 * transform_point reads it.
 */
#include "geometry/fixed_point.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace arkenta {

MatrixStack* matrix_stack = nullptr;

namespace {

// Sums wrap silently, as 32-bit registers do.
int32_t wrapping_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) +
                              static_cast<uint32_t>(b));
}

int32_t wrapping_sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) -
                              static_cast<uint32_t>(b));
}

// The stack cannot work without memory; end clearly rather than crash.
[[noreturn]] void out_of_matrix_memory() {
  std::fputs("Not enough memory for the matrix stack\n", stdout);
  std::fflush(stdout);
  std::exit(1);
}

Matrix4* new_matrix() {
  Matrix4* matrix = new (std::nothrow) Matrix4;
  if (matrix == nullptr) out_of_matrix_memory();
  return matrix;
}

void free_matrix(Matrix4* matrix) { delete matrix; }

void copy_matrix(Matrix4* destination, const Matrix4* source) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      destination->m[row][column] = source->m[row][column];
    }
  }
}

MatrixStack* new_node() {
  MatrixStack* node = new (std::nothrow) MatrixStack;
  if (node == nullptr) out_of_matrix_memory();
  return node;
}

}  // namespace

// The result has the fraction bits of both factors less 16: 16 and 24 give 24. The unit added to
// negatives reaches exact products too, so -65536 times 65536 gives -65535.
Fixed fixed_mul(int32_t a, int32_t b) {
  const int64_t product = static_cast<int64_t>(a) * b;
  // Bits 16 to 47 of the product; anything above is dropped.
  uint32_t r = static_cast<uint32_t>(static_cast<uint64_t>(product) >> 16);
  // A negative result comes out one unit up, truncating tiny negative
  // products to zero.
  if (static_cast<int32_t>(r) < 0) r += 1;
  return static_cast<int32_t>(r);
}

void create_matrix_stack() {
  MatrixStack* node = new_node();
  // The entries are still unset here; load_identity must fill them before they are read.
  node->matrix = new_matrix();
  node->below = nullptr;
  matrix_stack = node;
}

// Frees the top node alone, so each push must have been popped by then.
void destroy_matrix_stack() {
  if (matrix_stack == nullptr) return;
  free_matrix(matrix_stack->matrix);
  delete matrix_stack;
  matrix_stack = nullptr;
}

void push_matrix() {
  MatrixStack* node = new_node();
  node->matrix = new_matrix();
  // Reads the old top, so it must run before matrix_stack moves to the new node.
  copy_matrix(node->matrix, matrix_stack->matrix);
  node->below = matrix_stack;
  matrix_stack = node;
}

void pop_matrix() {
  // The bottom node stays, so current_matrix still has a matrix after an extra pop.
  if (matrix_stack->below == nullptr) return;
  MatrixStack* top = matrix_stack;
  matrix_stack = top->below;
  free_matrix(top->matrix);
  delete top;
}

Matrix4& current_matrix() { return *matrix_stack->matrix; }

void load_identity() {
  Matrix4& m = current_matrix();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      m.m[row][column] = row == column ? MATRIX_ONE : 0;
    }
  }
}

void rotate_about_axis(double angle, int16_t axis) {
  // The angle and the radians pass through single precision, as the
  // rotations were tuned with.
  const float degrees = static_cast<float>(angle);
  const float theta =
      static_cast<float>(static_cast<double>(degrees) * DEGREES_TO_RADIANS);
  // The cast truncates toward zero: 90 degrees gives c = 0 and s = 65535, not 65536.
  const int32_t c =
      static_cast<int32_t>(std::cos(static_cast<double>(theta)) * 65536.0);
  const int32_t s =
      static_cast<int32_t>(std::sin(static_cast<double>(theta)) * 65536.0);

  int p;
  int q;
  switch (axis) {
    case 1:
      p = 1;
      q = 2;
      break;
    case 2:
      p = 2;
      q = 0;
      break;
    case 3:
      p = 0;
      q = 1;
      break;
    default:
      return;  // no such axis: nothing to turn
  }

  Matrix4& m = current_matrix();
  int32_t new_p[4];
  int32_t new_q[4];
  // Mixing rows p and q puts the rotation in front of the current matrix, so it acts on points
  // first; the translation in row 3 stays.
  for (int j = 0; j < 4; ++j) {
    const int32_t a = m.m[p][j];
    const int32_t b = m.m[q][j];
    new_p[j] = wrapping_add(fixed_mul(a, c), fixed_mul(b, s));
    new_q[j] = wrapping_sub(fixed_mul(b, c), fixed_mul(a, s));
  }
  for (int j = 0; j < 4; ++j) {
    m.m[p][j] = new_p[j];
    m.m[q][j] = new_q[j];
  }
}

void rotate_in_view(double angle, int16_t axis) {
  const double theta = angle * DEGREES_TO_RADIANS;
  const double c = std::cos(theta), s = std::sin(theta);
  const int p = axis == AXIS_X ? 1 : axis == AXIS_Y ? 2 : 0;
  const int q = axis == AXIS_X ? 2 : axis == AXIS_Y ? 0 : 1;
  if (axis < AXIS_X || axis > AXIS_Z) return;
  Matrix4& m = current_matrix();
  // Mixing columns instead of rows makes the turn act last. Row 3 is included, so the translation
  // turns too.
  for (int i = 0; i < 4; ++i) {
    const double a = m.m[i][p], b = m.m[i][q];
    m.m[i][p] = static_cast<int32_t>(std::lround(c * a - s * b));
    m.m[i][q] = static_cast<int32_t>(std::lround(s * a + c * b));
  }
}

void apply_turn(const double turn[3][3]) {
  Matrix4& m = current_matrix();
  double rows[3][4];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) {
      rows[i][j] = 0;
      for (int k = 0; k < 3; ++k) rows[i][j] += turn[i][k] * m.m[k][j];
    }
  // Written back only after all the sums, as each new row needs the three old ones.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      m.m[i][j] = static_cast<int32_t>(std::lround(rows[i][j]));
}

void transform_point(Fixed x, Fixed y, Fixed z, Fixed w, Fixed out[4]) {
  const Matrix4& m = current_matrix();
  for (int j = 0; j < 4; ++j) {
    // A coordinate with 16 fraction bits times an entry with 24 keeps 24: 65536 times MATRIX_ONE
    // gives 16777216, which the final shift returns to 65536. The sum holds values from -128 to
    // just under 128 and wraps beyond.
    int32_t acc = fixed_mul(x, m.m[0][j]);
    acc = wrapping_add(acc, fixed_mul(y, m.m[1][j]));
    acc = wrapping_add(acc, fixed_mul(z, m.m[2][j]));
    acc = wrapping_add(acc, fixed_mul(w, m.m[3][j]));
    out[j] = acc >> 8;  // 24 fraction bits down to 16, sign kept
  }
}

}  // namespace arkenta
