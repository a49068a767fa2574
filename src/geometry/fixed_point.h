// Fixed-point arithmetic, the 4 x 4 matrix and the program-wide matrix stack
// whose top is the current transformation.
#pragma once

#include <cstdint>

#include "base/fixed.h"

namespace arkenta {
// Matrix entries have 24 fraction bits: 1.0 is 16,777,216.
constexpr int32_t MATRIX_ONE = 16777216;

// 3.14159 / 180, the factor the rotations were tuned with.
constexpr double DEGREES_TO_RADIANS = 0.01745327777777778;

struct Matrix4 {
  int32_t m[4][4];  // [row][column]; points are row vectors
};

struct MatrixStack {
  Matrix4* matrix;
  MatrixStack* below;  // nullptr for the bottom node
};

extern MatrixStack* matrix_stack;  // the top node

Fixed fixed_mul(int32_t a, int32_t b);

void create_matrix_stack();
void destroy_matrix_stack();
void push_matrix();
void pop_matrix();
void load_identity();
constexpr int16_t AXIS_X = 1;
constexpr int16_t AXIS_Y = 2;
constexpr int16_t AXIS_Z = 3;
void rotate_about_axis(double angle, int16_t axis);  // AXIS_X, _Y or _Z
// Turns about an axis of the view (after everything the current matrix
// does): the way a hand turns what it sees.
void rotate_in_view(double angle, int16_t axis);  // AXIS_X, _Y or _Z
// Puts a turn given as a 3 x 3 matrix (points as row vectors, p' = p · turn)
// in front of the current matrix: it acts on points before everything the
// current matrix does.
void apply_turn(const double turn[3][3]);
void transform_point(Fixed x, Fixed y, Fixed z, Fixed w, Fixed out[4]);

// The current matrix (the top of the stack).
Matrix4& current_matrix();

}  // namespace arkenta
