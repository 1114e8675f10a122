/*
 * Builds a fixed catalogue of flat symbols, once, on the first lookup, and serves it by name.
 * Small generators return one outline each as a list of points; Solid gives it positive winding,
 * cuts it up through Triangulate and wraps it as a SymbolShape, while Ring, which has a hole, lays
 * its own strip of triangles. FindSymbol and SymbolNames read that same constant catalogue. Since
 * y points down, positive area means clockwise on screen.
 */
#include "platform/sdl/symbols.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Shoelace sum, with the modulo closing the outline from last point to first. The square (0,0),
// (1,0), (1,1), (0,1) gives +1; listed backwards it gives -1.
float Area(const std::vector<glm::vec2>& p) {
  float a = 0.0f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 u = p[i];
    const glm::vec2 v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Twice the signed area of the triangle abc: positive when the three turn clockwise on screen,
// zero when they lie on one line.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Angles measured clockwise on screen from "up" (y down): 0 points up, pi/2 to the right.
glm::vec2 Polar(float radius, float angle) { return {radius * std::sin(angle), -radius * std::cos(angle)}; }

std::vector<glm::vec2> Regular(int sides, float radius, float startAngle = 0.0f) {
  std::vector<glm::vec2> p;
  for (int i = 0; i < sides; ++i) p.push_back(Polar(radius, startAngle + 2.0f * kPi * i / sides));
  return p;
}

std::vector<glm::vec2> Star(int tips, float outer, float inner) {
  std::vector<glm::vec2> p;
  // Points alternate between the two radii, half a tip apart: five tips give ten points at 36
  // degree steps, the even ones outside.
  for (int i = 0; i < tips * 2; ++i) p.push_back(Polar(i % 2 == 0 ? outer : inner, kPi * i / tips));
  return p;
}

std::vector<glm::vec2> RoundedSquare(float half, float radius, int segments) {
  std::vector<glm::vec2> p;
  const glm::vec2 centres[4] = {{half - radius, -half + radius},
                                {half - radius, half - radius},
                                {-half + radius, half - radius},
                                {-half + radius, -half + radius}};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= segments; ++i) {
      // Corner c sweeps a quarter turn, starting at top right and going clockwise; corner 0 runs
      // from straight up to straight right. Both ends of each arc are included, so the straight
      // sides appear by joining one arc's last point to the next one's first.
      const float angle = kPi * 0.5f * c + kPi * 0.5f * i / segments;
      p.push_back(centres[c] + glm::vec2(radius * std::cos(angle - kPi * 0.5f), radius * std::sin(angle - kPi * 0.5f)));
    }
  }
  return p;
}

// A plus of two bars with slightly rounded ends; `turn` rotates it (a quarter turn halved makes the cross).
std::vector<glm::vec2> Plus(float length, float halfWidth, float turn) {
  // Twelve corners, clockwise from the right end of the top edge. With y down, a positive turn
  // also rotates them clockwise.
  const std::vector<glm::vec2> base{{halfWidth, -length},  {halfWidth, -halfWidth},  {length, -halfWidth},
                                    {length, halfWidth},   {halfWidth, halfWidth},   {halfWidth, length},
                                    {-halfWidth, length},  {-halfWidth, halfWidth},  {-length, halfWidth},
                                    {-length, -halfWidth}, {-halfWidth, -halfWidth}, {-halfWidth, -length}};
  std::vector<glm::vec2> p;
  const float c = std::cos(turn);
  const float s = std::sin(turn);
  for (const glm::vec2& v : base) p.push_back({v.x * c - v.y * s, v.x * s + v.y * c});
  return p;
}

std::vector<glm::vec2> Heart() {
  std::vector<glm::vec2> p;
  constexpr int n = 72;
  for (int i = 0; i < n; ++i) {
    const float t = 2.0f * kPi * i / n;
    const float x = 16.0f * std::pow(std::sin(t), 3.0f);
    const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
    // The curve has y up and runs from about -17 to 12, so adding 2.5 centres it and the minus
    // sign flips it for the screen. The bottom point, y = -17, lands at 14.5 / 17 * 0.92 = 0.78.
    p.push_back({x / 17.0f * 0.92f, -(y + 2.5f) / 17.0f * 0.92f});
  }
  // Two samples meet at the top notch; drop near-duplicates so ear clipping sees a simple polygon.
  std::vector<glm::vec2> clean;
  for (const glm::vec2& v : p) {
    if (clean.empty() || glm::distance(clean.back(), v) > 1e-3f) clean.push_back(v);
  }
  return clean;
}

// Finds the two points where the circles cross, then walks the outer circle from one to the other
// and returns along the inner one, which leaves a closed crescent.
std::vector<glm::vec2> Moon() {
  // The disc of radius 0.85 less a disc shifted up and right.
  const float r1 = 0.85f;
  const glm::vec2 c2{0.38f, -0.22f};
  const float r2 = 0.72f;
  const float d = glm::length(c2);
  // Distance from the origin to the line through both crossing points, measured towards c2. Here d
  // is about 0.44 and a about 0.45, and the crossings lie h, about 0.72, to either side of that
  // line's midpoint.
  const float a = (r1 * r1 - r2 * r2 + d * d) / (2.0f * d);
  const float h = std::sqrt(std::max(0.0f, r1 * r1 - a * a));
  const glm::vec2 dir = c2 / d;
  const glm::vec2 mid = dir * a;
  const glm::vec2 perp{-dir.y, dir.x};
  const glm::vec2 i0 = mid + perp * h;
  const glm::vec2 i1 = mid - perp * h;
  auto angleOn = [](glm::vec2 centre, glm::vec2 point) { return std::atan2(point.y - centre.y, point.x - centre.x); };
  std::vector<glm::vec2> p;
  // Outer arc from i0 round the far side to i1, then the inner arc back.
  float s0 = angleOn({0, 0}, i0);
  float s1 = angleOn({0, 0}, i1);
  const float far = std::atan2(-dir.y, -dir.x);
  // Signed angle to travel between two directions so that the path passes a third. From 0 to pi/2
  // through pi, the forward span pi/2 misses pi, so the result is -3pi/2, the way round that meets
  // it.
  auto sweep = [](float from, float to, float through) {
    float span = to - from;
    while (span <= 0) span += 2 * kPi;
    float rel = through - from;
    while (rel < 0) rel += 2 * kPi;
    return rel < span ? span : span - 2 * kPi;
  };
  const float outerSpan = sweep(s0, s1, far);
  constexpr int n = 40;
  for (int i = 0; i <= n; ++i) {
    const float t = s0 + outerSpan * i / n;
    p.push_back({r1 * std::cos(t), r1 * std::sin(t)});
  }
  float t0 = angleOn(c2, i1);
  float t1 = angleOn(c2, i0);
  const float innerSpan = sweep(t0, t1, std::atan2(-dir.y, -dir.x));
  // Both ends are left out because the outer arc already holds the two tips; repeating them would
  // put duplicate points in the outline.
  for (int i = 1; i < n; ++i) {
    const float t = t0 + innerSpan * i / n;
    p.push_back(c2 + glm::vec2(r2 * std::cos(t), r2 * std::sin(t)));
  }
  // Centre the crescent's visual weight a little.
  for (glm::vec2& v : p) v += glm::vec2(-0.12f, 0.06f);
  return p;
}

std::vector<glm::vec2> Drop() {
  const glm::vec2 tip{0.0f, -0.92f};
  const glm::vec2 centre{0.0f, 0.28f};
  const float r = 0.6f;
  const float d = glm::distance(tip, centre);
  const float alpha = std::asin(r / d);  // the tangents' half angle at the tip
  std::vector<glm::vec2> p{tip};
  // The tangent points lie at angle (pi/2 - alpha) from the tip direction, seen from the centre.
  const float side = kPi * 0.5f - alpha;
  constexpr int n = 36;
  for (int i = 0; i <= n; ++i) {
    const float t = side + (2.0f * kPi - 2.0f * side) * i / n;
    p.push_back(centre + Polar(r, t));
  }
  return p;
}

// These points run counterclockwise on screen, so Solid reverses them.
std::vector<glm::vec2> Bolt() {
  return {{0.22f, -0.95f}, {-0.5f, 0.12f}, {-0.04f, 0.12f}, {-0.2f, 0.95f}, {0.52f, -0.16f}, {0.06f, -0.16f}};
}

// Five round petals with deep notches between them, so it reads neither as a disc nor as the hexagon.
std::vector<glm::vec2> Flower() {
  std::vector<glm::vec2> p;
  constexpr int n = 144;
  for (int i = 0; i < n; ++i) {
    const float t = 2.0f * kPi * i / n;
    // The absolute cosine peaks every 72 degrees, giving five petals that reach 0.96, the first
    // pointing up, with notches at 0.4 halfway between. The square root widens the petals and
    // narrows the notches.
    const float r = 0.4f + 0.56f * std::sqrt(std::abs(std::cos(2.5f * t)));
    p.push_back(Polar(r, t));
  }
  return p;
}

std::vector<glm::vec2> Arrow() {
  return {{0.0f, -0.95f}, {0.8f, -0.1f}, {0.3f, -0.1f}, {0.3f, 0.9f}, {-0.3f, 0.9f}, {-0.3f, -0.1f}, {-0.8f, -0.1f}};
}

SymbolShape Solid(std::vector<glm::vec2> outline) {
  // Winding is settled before Triangulate runs, because the triangles index the points in their
  // final order. The outline is moved away only after its size and triangles have been taken.
  if (Area(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
  SymbolShape s;
  s.triangles = Triangulate(outline);
  s.contours.push_back({0, static_cast<int>(outline.size())});
  s.points = std::move(outline);
  return s;
}

// A disc with a round hole: a strip between the two circles.
SymbolShape Ring(float outer, float inner) {
  constexpr int n = 56;
  SymbolShape s;
  std::vector<glm::vec2> out = Regular(n, outer);
  if (Area(out) < 0.0f) std::reverse(out.begin(), out.end());
  std::vector<glm::vec2> in;
  // Scaling the outer points keeps each hole point at the angle of its partner, which lets the
  // strip below pair them one to one.
  for (const glm::vec2& v : out) in.push_back(v * (inner / outer));
  std::reverse(in.begin(), in.end());  // a hole winds the other way
  s.points = out;
  s.points.insert(s.points.end(), in.begin(), in.end());
  s.contours.push_back({0, n});
  s.contours.push_back({n, n});
  for (int i = 0; i < n; ++i) {
    // Each step fills the quad between two neighbouring outer points and their hole partners with
    // two triangles. For a = 0 the partners are points 111 and 110; at a = 55, b wraps to 0 and
    // its partner is 111 again, closing the strip.
    const int a = i;
    const int b = (i + 1) % n;
    // Hole point k sits at out[n - 1 - k]'s angle.
    const int ia = n + (n - 1 - a);
    const int ib = n + (n - 1 - b);
    s.triangles.insert(s.triangles.end(), {a, b, ib, a, ib, ia});
  }
  return s;
}

struct Catalogue {
  // The map sorts by name, so `names` keeps the order of adding separately. The transparent
  // comparison lets FindSymbol search by string_view without building a string.
  std::map<std::string, SymbolShape, std::less<>> shapes;
  std::vector<std::string> names;

  // Names must be unique: emplace keeps the first shape of a name, but the list would still gain a
  // second entry.
  void Add(std::string name, SymbolShape shape) {
    names.push_back(name);
    shapes.emplace(std::move(name), std::move(shape));
  }
};

const Catalogue& Symbols() {
  // A function-local static: built on the first call, exactly once even when threads race, and
  // constant from then on.
  static const Catalogue catalogue = [] {
    Catalogue c;
    // A small disc, so it stays apart from the hexagon and the square at phone size.
    c.Add("circle", Solid(Regular(56, 0.6f)));
    c.Add("square", Solid(RoundedSquare(0.74f, 0.08f, 4)));
    {
      // Lowered so the triangle's weight sits on the centre.
      std::vector<glm::vec2> t = Regular(3, 0.98f);
      for (glm::vec2& v : t) v.y += 0.14f;
      c.Add("triangle", Solid(std::move(t)));
    }
    c.Add("diamond", Solid({{0.0f, -0.95f}, {0.72f, 0.0f}, {0.0f, 0.95f}, {-0.72f, 0.0f}}));
    c.Add("star", Solid(Star(5, 0.98f, 0.42f)));
    c.Add("cross", Solid(Plus(0.9f, 0.21f, kPi * 0.25f)));
    c.Add("ring", Ring(0.84f, 0.48f));
    c.Add("heart", Solid(Heart()));
    c.Add("hexagon", Solid(Regular(6, 0.95f)));
    c.Add("plus", Solid(Plus(0.86f, 0.24f, 0.0f)));
    c.Add("arrow", Solid(Arrow()));
    c.Add("moon", Solid(Moon()));
    c.Add("drop", Solid(Drop()));
    c.Add("bolt", Solid(Bolt()));
    c.Add("flower", Solid(Flower()));
    // The marks' own: shapes no pin kind carries.
    c.Add("dot", Solid(Regular(40, 0.42f)));
    c.Add("dash", Solid({{-0.66f, -0.18f}, {0.66f, -0.18f}, {0.66f, 0.18f}, {-0.66f, 0.18f}}));
    return c;
  }();
  return catalogue;
}

}  // namespace

// Keeps a ring of the vertices still to cover and repeatedly cuts off an ear, a convex corner
// whose triangle holds no other ring vertex. For a square 0 1 2 3 the first ear is (3, 0, 1) and
// the remaining ring gives (1, 2, 3). Fewer than three points give no triangles.
std::vector<int> Triangulate(const std::vector<glm::vec2>& polygon) {
  std::vector<int> out;
  const int n = static_cast<int>(polygon.size());
  if (n < 3) return out;
  std::vector<int> ring(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = i;
  // Multiplying each cross product by this makes the tests below work for both windings; the
  // triangles keep the winding of the polygon.
  const float orientation = Area(polygon) >= 0.0f ? 1.0f : -1.0f;
  // The small threshold rejects collinear corners, whose triangles would have no area.
  auto convex = [&](int a, int b, int c) { return Cross(polygon[a], polygon[b], polygon[c]) * orientation > 1e-9f; };
  auto inside = [&](glm::vec2 p, int a, int b, int c) {
    const float d0 = Cross(polygon[a], polygon[b], p) * orientation;
    const float d1 = Cross(polygon[b], polygon[c], p) * orientation;
    const float d2 = Cross(polygon[c], polygon[a], p) * orientation;
    // Points on an edge count as inside, so an ear whose edge touches another vertex is not cut.
    return d0 >= 0.0f && d1 >= 0.0f && d2 >= 0.0f;
  };
  // Each pass removes one vertex whether or not it found an ear, so the ring shrinks every time;
  // the guard is a second bound on the loop.
  std::size_t guard = 0;
  while (ring.size() > 3 && guard < polygon.size() * polygon.size()) {
    ++guard;
    bool clipped = false;
    const std::size_t m = ring.size();
    for (std::size_t i = 0; i < m; ++i) {
      const int a = ring[(i + m - 1) % m];
      const int b = ring[i];
      const int c = ring[(i + 1) % m];
      if (!convex(a, b, c)) continue;
      bool empty = true;
      for (int k : ring) {
        if (k == a || k == b || k == c) continue;
        // A vertex at the same position as a corner would count as inside through the edge rule
        // and block a good ear.
        if (polygon[k] == polygon[a] || polygon[k] == polygon[b] || polygon[k] == polygon[c]) continue;
        if (inside(polygon[k], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // A degenerate remainder (collinear points): drop its middle point.
    if (!clipped) ring.erase(ring.begin());
  }
  if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

// The pointer leads into the static catalogue, so callers may keep it but must not free it.
const SymbolShape* FindSymbol(std::string_view name) {
  const auto& shapes = Symbols().shapes;
  auto it = shapes.find(name);
  return it == shapes.end() ? nullptr : &it->second;
}

const std::vector<std::string>& SymbolNames() { return Symbols().names; }

}  // namespace platform
