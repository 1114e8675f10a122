// `pinlock capture --hats DIR`: the studio pictures of the character, from the built executable.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "collection/animal_id.hpp"
#include "collection/hat.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

// Checks the set of file names first, then the pixels of each picture, so a missing or an extra
// file shows up before any decoding.
TEST(CaptureCommand, WritesOneTransparentPictureOfTheCharacterPerHatAndPerAnimal) {
  const testing_support::TempDir dir;
  // The space in the name tests the quoting, and the folder is not created here: the command has
  // to make it.
  const auto folder = dir.path() / "shop pictures";
  const auto run = testing_support::RunPinlock("capture --size 128 --hats '" + folder.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;

  std::set<std::string> expected;
  for (const pinlock::Hat hat : pinlock::ALL_HATS) expected.insert("hat-" + pinlock::MemberName(hat) + ".png");
  for (const pinlock::AnimalId id : pinlock::ALL_ANIMALS) expected.insert("animal-" + pinlock::MemberName(id) + ".png");
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) written.insert(entry.path().filename());
  EXPECT_EQ(written, expected);

  // Declared before the surfaces in the loop, so it outlives them.
  const platform::SdlSession sdl(false);
  for (const std::string& name : written) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> png(IMG_Load((folder / name).string().c_str()),
                                                             SDL_FreeSurface);
    ASSERT_NE(png, nullptr) << name << ": " << IMG_GetError();
    // RGBA32 means the bytes lie as R, G, B, A in memory on either endianness, which is why alpha
    // is read at x * 4 + 3 below.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ASSERT_EQ(rgba->w, 128);
    ASSERT_EQ(rgba->h, 128);
    int clear = 0;
    int solid = 0;
    for (int y = 0; y < rgba->h; ++y) {
      // Rows are stepped by pitch, the row length in bytes, because SDL may pad a row beyond w *
      // 4.
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        clear += row[x * 4 + 3] == 0 ? 1 : 0;
        solid += row[x * 4 + 3] == 255 ? 1 : 0;
      }
      // The frame keeps the whole figure: nothing drawn touches the left or right edge.
      EXPECT_EQ(row[3], 0) << name << " row " << y;
      // For a width of 128 the last pixel's alpha is byte 127 * 4 + 3 = 511 of the row.
      EXPECT_EQ(row[(rgba->w - 1) * 4 + 3], 0) << name << " row " << y;
    }
    // Of 16384 pixels, more than 4096 must be fully clear and more than 2048 fully opaque.
    // Half-transparent edge pixels count for neither.
    EXPECT_GT(clear, 128 * 128 / 4) << name << ": a transparent background";
    EXPECT_GT(solid, 128 * 128 / 8) << name << ": the character itself is opaque";
  }
}

TEST(CaptureCommand, AFolderThatCannotBeMadeIsReported) {
  const testing_support::TempDir dir;
  // A regular file in the parent's place makes creating the folder fail whatever rights the user
  // has, which a permission-based setup would not do for root.
  std::ofstream(dir.path() / "taken") << "a file, not a folder";
  const auto run = testing_support::RunPinlock("capture --hats '" + (dir.path() / "taken" / "pictures").string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot make"), std::string::npos) << run.err;
}

}  // namespace
