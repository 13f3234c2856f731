#pragma once
// The enemy list as "Enemy Creator" and "Level Enemies" read it: a missing
// list file is made anew from the list held in memory, once; a file that is
// there but cannot be read is reported and never written over.
#include <filesystem>
#include <string>

#include "state/held_file.h"

namespace mv {

struct EnemyListFileRead {
    std::string text;       // the list to use (the held one when failed)
    bool recreated = false;  // the file was missing and was written anew
    bool failed = false;
    std::string error;       // the system's text when failed
    HeldFile held;           // the file as it was read, when it was
};

EnemyListFileRead ReadEnemyListFile(const std::filesystem::path& file, const std::string& heldText);

}  // namespace mv
