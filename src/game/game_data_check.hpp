#pragma once

namespace pinlock {

// Reads every data file the game scene is built from, before the first frame: the catalogue, the
// translations and each section of the settings (the designer data is read by whoever loads it), and
// makes sure the device id is known.
// Throws the file's own error, which names the file and the field, at the first problem: the game
// then stops with a non-zero status instead of running half built.
void CheckGameData();

}  // namespace pinlock
