#include <cstdlib>

// A test program started by hand, outside CTest, must keep away from the player's own saves
// and folders just the same: without a data folder given to it, it takes the one CTest gives.
namespace {

const bool kDataFolderChosen = [] {
    return setenv("KORVANE_DATA_DIR", KORVANE_TEST_DATA_DIR, /*overwrite=*/0) == 0;
}();

}  // namespace
