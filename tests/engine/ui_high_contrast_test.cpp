// The high-contrast palette's promise: whatever face a text sits on, once the face is drawn as high
// contrast draws it, the text's colour reads at 7:1 on it.
#include <gtest/gtest.h>

#include "engine/ui/high_contrast.hpp"

namespace {

using engine::Color;

TEST(HighContrast, EveryFaceCarriesItsTextAtSevenToOne) {
  const Color faces[] = {
      Color::FromBytes(255, 255, 255),                                 // a card
      Color::FromBytes(0, 0, 0),       Color::FromBytes(52, 199, 89),  // the green button
      Color::FromBytes(58, 141, 255),                                  // the blue one, a mid-tone
      Color::FromBytes(255, 94, 87),                                   // coral, the worst for black and white alike
      Color::FromBytes(195, 202, 213),                                 // a switch that is off
      Color::FromBytes(118, 118, 118),                                 // the grey where neither reads
      Color::FromBytes(18, 102, 112),                                  // the water
  };
  for (const Color face : faces) {
    const Color drawn = engine::HighContrastSurface(face);
    const Color text = engine::HighContrastText(Color::FromBytes(93, 109, 126), drawn);
    EXPECT_GE(engine::ContrastRatio(text, drawn), engine::kHighContrast)
        << face.r * 255 << "," << face.g * 255 << "," << face.b * 255;
    EXPECT_EQ(text.a, 1.0f) << "a faint text is drawn solid";
  }
}

TEST(HighContrast, KeepsFacesThatAlreadyReadAndHiddenTexts) {
  const Color green = Color::FromBytes(52, 199, 89);
  EXPECT_EQ(engine::HighContrastSurface(green), green) << "black reads on it";
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  EXPECT_EQ(engine::HighContrastSurface(white), white);
  EXPECT_EQ(engine::HighContrastText(Color{0.2f, 0.2f, 0.2f, 0.0f}, white).a, 0.0f) << "a hidden text stays hidden";
}

}  // namespace
