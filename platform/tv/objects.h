// Points and rectangles of the text screen (a rectangle covers A.X .. B.X - 1, A.Y .. B.Y - 1).
#pragma once

#include <algorithm>

struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
  TPoint operator+(TPoint o) const { return {X + o.X, Y + o.Y}; }
  TPoint operator-(TPoint o) const { return {X - o.X, Y - o.Y}; }
};

struct TRect {
  TPoint A, B;
  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
  TRect(TPoint a, TPoint b) : A(a), B(b) {}
  bool operator==(const TRect&) const = default;

  void Move(int dx, int dy) { A.X += dx; A.Y += dy; B.X += dx; B.Y += dy; }
  // Negative values shrink: 0..10 grown by -1 becomes 1..9.
  void Grow(int dx, int dy) { A.X -= dx; A.Y -= dy; B.X += dx; B.Y += dy; }
  // Rectangles that do not overlap leave B before A: 0..5 with 8..10 gives A.X = 8, B.X = 5 and a
  // Width of -3. Check Empty() before using the size.
  void Intersect(const TRect& r) {
    A.X = std::max(A.X, r.A.X); A.Y = std::max(A.Y, r.A.Y);
    B.X = std::min(B.X, r.B.X); B.Y = std::min(B.Y, r.B.Y);
  }
  bool Contains(TPoint p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }
  // Also true for such reversed edges, not only for zero width or height.
  bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
  int Width() const { return B.X - A.X; }
  int Height() const { return B.Y - A.Y; }
};
