#pragma once
// A scratch program folder with the four list folders, for the creators.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace mv::test {

// The program folder's file at a stored path ("\config\...").
std::filesystem::path UnderFolder(const std::filesystem::path& folder, const std::string& storedPath);
// Makes the four list folders under `folder`.
void MakeListFolders(const std::filesystem::path& folder);
// The file's bytes, or "<missing>".
std::string FileBytes(const std::filesystem::path& file);

class ListFolder : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path At(const std::string& stored) const { return UnderFolder(folder_, stored); }
    std::filesystem::path folder_;
};

}  // namespace mv::test
