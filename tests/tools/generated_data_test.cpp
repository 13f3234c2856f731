// The generated data files, read back with the formats readers.
#include <gtest/gtest.h>

#include "tests/tools/generated_folder.h"

namespace mv::assetgen {
namespace {

}  // namespace
}  // namespace mv::assetgen
