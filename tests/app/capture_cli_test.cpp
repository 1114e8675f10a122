// `pinlock capture`: the studio pictures of the character and the home-screen icons, from the built
// executable.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "collection/animal_id.hpp"
#include "collection/hat.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(CaptureCommand, WritesOneTransparentPictureOfTheCharacterPerHatAndPerAnimal) {
  const testing_support::TempDir dir;
  // The name has a space and the folder does not exist yet, so the command has to create it.
  const auto folder = dir.path() / "shop pictures";
  const auto run = testing_support::RunPinlock("capture --size 128 --hats '" + folder.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;

  // The expected names come from the game's own lists, so a new hat or animal is covered without
  // editing the test. Comparing sets catches missing files and unexpected ones alike.
  std::set<std::string> expected;
  for (const pinlock::Hat hat : pinlock::ALL_HATS) expected.insert("hat-" + pinlock::MemberName(hat) + ".png");
  for (const pinlock::AnimalId id : pinlock::ALL_ANIMALS) expected.insert("animal-" + pinlock::MemberName(id) + ".png");
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) written.insert(entry.path().filename());
  EXPECT_EQ(written, expected);

  // Declared before the surfaces so that it outlives them.
  const platform::SdlSession sdl(false);
  for (const std::string& name : written) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load((folder / name).string().c_str()),
                                                             SDL_FreeSurface);
    ASSERT_NE(png, nullptr) << name << ": " << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so offset 3 of
    // each pixel is its alpha whatever format the file was loaded in.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ASSERT_EQ(rgba->w, 128);
    ASSERT_EQ(rgba->h, 128);
    int clear = 0;
    int solid = 0;
    for (int y = 0; y < rgba->h; ++y) {
      // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width times 4.
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        clear += row[x * 4 + 3] == 0 ? 1 : 0;
        solid += row[x * 4 + 3] == 255 ? 1 : 0;
      }
      // The frame keeps the whole figure: nothing drawn touches the left or right edge.
      EXPECT_EQ(row[3], 0) << name << " row " << y;
      EXPECT_EQ(row[(rgba->w - 1) * 4 + 3], 0) << name << " row " << y;
    }
    // At least a quarter of the 16384 pixels, 4096, must be fully clear, and an eighth, 2048,
    // fully solid. Half-transparent edge pixels count for neither, and an empty or fully filled
    // picture fails.
    EXPECT_GT(clear, 128 * 128 / 4) << name << ": a transparent background";
    EXPECT_GT(solid, 128 * 128 / 8) << name << ": the character itself is opaque";
  }
}

// The browser build's home-screen icons: opaque, the game's background at every corner, the
// character in the middle; the maskable one keeps it within the circle a launcher's mask leaves.
TEST(CaptureCommand, WritesTheHomeScreenIconsOpaqueWithTheCharacterInTheMiddle) {
  const testing_support::TempDir dir;
  const auto run = testing_support::RunPinlock("capture --icons '" + dir.path().string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  const platform::SdlSession sdl(false);
  const std::uint8_t background[3] = {0x19, 0x28, 0x3C};  // the camera's, data/design.json
  // The last number is the diameter of the circle to stay within, as a share of the side. At 0.8
  // on 512 pixels the radius is 0.4 * 512, about 205 pixels.
  for (const auto& [name, side, keep] : {std::tuple{"icon-192.png", 192, 1.0}, std::tuple{"icon-512.png", 512, 1.0},
                                         std::tuple{"icon-maskable-512.png", 512, 0.8}}) {
    SCOPED_TRACE(name);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load((dir.path() / name).string().c_str()),
                                                             SDL_FreeSurface);
    ASSERT_NE(png, nullptr) << IMG_GetError();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ASSERT_EQ(rgba->w, side);
    ASSERT_EQ(rgba->h, side);
    int character = 0;
    int outsideKept = 0;
    for (int y = 0; y < side; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < side; ++x) {
        const std::uint8_t* p = row + x * 4;
        ASSERT_EQ(p[3], 255) << "opaque at " << x << "," << y;
        // Adds up the differences of the three channels, so a pixel a few steps off the background
        // still counts as background.
        const bool other =
            std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) + std::abs(p[2] - background[2]) > 12;
        character += other ? 1 : 0;
        // Measured from the pixel's centre and scaled to the side: column 0 of 512 gives about
        // -0.499, so the same limit works for each icon size.
        const double dx = (x + 0.5) / side - 0.5;
        const double dy = (y + 0.5) / side - 0.5;
        if (other && std::sqrt(dx * dx + dy * dy) > keep / 2.0) ++outsideKept;
      }
    }
    // A twelfth of the area: 3072 pixels for the 192 icon and 21845 for the 512 ones.
    EXPECT_GT(character, side * side / 12) << "the character shows";
    // The full-size icons pass 1.0 and skip this check, since no mask is assumed for them.
    if (keep < 1.0) EXPECT_EQ(outsideKept, 0) << "nothing of it where a mask may cut";
  }
}

TEST(CaptureCommand, AFolderThatCannotBeMadeIsReported) {
  const testing_support::TempDir dir;
  // A regular file stands where the parent folder would have to be, so creating "pictures" below
  // it fails whatever the user's permissions.
  std::ofstream(dir.path() / "taken") << "a file, not a folder";
  const auto run = testing_support::RunPinlock("capture --hats '" + (dir.path() / "taken" / "pictures").string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot make"), std::string::npos) << run.err;
}

}  // namespace
