#pragma once

namespace platform {

// The player's data folder lives in memory in the browser and is copied to the page's IndexedDB
// (the page loads it back before the game starts). A write the save treats as durable ends with a
// file sync; from the moment this is installed every such sync asks the page to copy the folder out
// as soon as the running frame is over. Install before the save is opened.
void KeepDurableWritesInBrowserStorage();

// Asks for a copy now (after start-up, when the page is hidden): files outside the save, like the
// device id, are written without a sync.
void FlushPlayerFilesToBrowserStorage();

}  // namespace platform
