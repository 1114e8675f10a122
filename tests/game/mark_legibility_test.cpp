// The result marks read on every board and for every player: big enough beside a pin, the "not
// counted" mark clear of its tray, and no mark mistaken for another or for a pin, also with a colour
// vision deficiency.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/feedback_setup.hpp"
#include "design/design_data.hpp"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vec = std::array<double, 3>;

// The distance in CIELAB (CIE76) two marks must keep after each simulation. 20 is well past what
// people see as "the same colour" (about 2.3) and past "similar" at a glance on a small disc (about 10).
constexpr double kMarkFloor = 20.0;
// The distance every mark keeps from every pin kind, unsimulated: it must never read as a pin colour.
constexpr double kPinFloor = 15.0;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Colour vision deficiencies at full severity, in linear RGB (Machado, Oliveira and Fernandes, 2009).
const std::vector<std::pair<const char*, Matrix>> kVisions = {
    {"typical", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

Vec Seen(const engine::Color& c, const Matrix& m) {
  const Vec linear{Linear(c.r), Linear(c.g), Linear(c.b)};
  Vec out{};
  for (int i = 0; i < 3; ++i) {
    out[i] = std::clamp(m[i][0] * linear[0] + m[i][1] * linear[1] + m[i][2] * linear[2], 0.0, 1.0);
  }
  return out;
}

Vec Lab(const Vec& rgb) {
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Distance(const engine::Color& a, const engine::Color& b, const Matrix& m) {
  const Vec la = Lab(Seen(a, m));
  const Vec lb = Lab(Seen(b, m));
  return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

double Luminance(const engine::Color& c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(const engine::Color& a, const engine::Color& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class MarkLegibility : public ::testing::Test {
 protected:
  const std::filesystem::path file_ = std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json";
  const pinlock::DesignData design_ = pinlock::LoadDesignData(file_);
  const pinlock::FeedbackDesign::Indicators marks_;
  const std::vector<std::pair<const char*, const pinlock::FeedbackDesign::IndicatorLook*>> looks_ = {
      {"ok", &marks_.ok}, {"notInPlace", &marks_.notInPlace}, {"ko", &marks_.ko}};
};

TEST_F(MarkLegibility, EveryMarkIsAtLeastAThirdOfAPin) {
  // Marks and pins are in the same world units, so the ratio holds on every board size and window.
  const float pin = nlohmann::json::parse(std::ifstream(file_))["pins"]["mesh"]["size"][0].get<float>();
  for (const auto& [name, look] : looks_) EXPECT_GE(look->diameter, pin / 3.0f) << name;
}

TEST_F(MarkLegibility, TheNotCountedMarkStandsOutOfItsTrayAtThreeToOne) {
  for (const auto& line : design_.lineMeshes) {
    EXPECT_GE(Contrast(marks_.ko.color, line.mesh.color), 3.0) << "line tray of " << line.size << " cells";
  }
  EXPECT_GE(Contrast(marks_.ko.color, marks_.ko.symbolColor), 3.0) << "its dash on it";
}

TEST_F(MarkLegibility, MarksDifferInShapeAndInColourForEveryVisionAndShareNeitherWithAPin) {
  for (std::size_t i = 0; i < looks_.size(); ++i) {
    for (std::size_t j = i + 1; j < looks_.size(); ++j) {
      EXPECT_NE(looks_[i].second->symbol, looks_[j].second->symbol) << looks_[i].first << " " << looks_[j].first;
      for (const auto& [vision, matrix] : kVisions) {
        EXPECT_GE(Distance(looks_[i].second->color, looks_[j].second->color, matrix), kMarkFloor)
            << looks_[i].first << " and " << looks_[j].first << " seen with " << vision;
      }
    }
  }
  for (const auto& [name, look] : looks_) {
    for (const pinlock::PinKind& pin : design_.pins) {
      EXPECT_NE(look->symbol, pin.symbol) << name << " and pin " << pin.name;
      EXPECT_GE(Distance(look->color, pin.color, kVisions.front().second), kPinFloor)
          << name << " and pin " << pin.name;
    }
  }
}

TEST(PinKinds, EachHasASymbolOfItsOwn) {
  const auto design = pinlock::LoadDesignData(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json");
  for (std::size_t i = 0; i < design.pins.size(); ++i) {
    EXPECT_FALSE(design.pins[i].symbol.empty()) << design.pins[i].name;
    for (std::size_t j = i + 1; j < design.pins.size(); ++j)
      EXPECT_NE(design.pins[i].symbol, design.pins[j].symbol) << design.pins[i].name << " " << design.pins[j].name;
  }
}

}  // namespace
