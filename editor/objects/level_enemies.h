#pragma once
// The level's enemies ("Level Enemies" frame): entries picked from the enemy
// list with their level bounds, the encounter rate, and enemy sets saved to
// and loaded from ".mvl" files. The list lines and LevelEnemies always agree.
#include <filesystem>
#include <string>
#include <vector>

#include "editor/objects/object_notice.h"
#include "formats/level_objects.h"

namespace mv {

inline constexpr const char* kRateBox = "Encounter Rate";
inline constexpr const char* kEnemyTwice = "You already have that enemy with those settings on this level!";

// The enemy keys (Name "-" Class) of an enemy list text, in list order.
std::vector<std::string> EnemyKeys(const std::string& enemyListText);

// The lines of `levelEnemies` ("Goblin-Warrior 1 To 5"), one per entry.
std::vector<std::string> LevelEnemyLines(const std::string& levelEnemies);

// Why an entry cannot stand in the level's enemy list (a field holds a
// separator of the list or of the map item it is saved in); none when it can.
ObjectNotice LevelEnemyRefusal(const LevelEnemyEntry& entry);

// "OK" of the picker: the entry key / lowest / highest appended unless its
// line is there already or a text holds a refused character.
ObjectNotice AddLevelEnemy(std::string& levelEnemies, const std::string& key, const std::string& lowest,
                           const std::string& highest);

// "Remove": every entry whose line is `line`.
void RemoveLevelEnemy(std::string& levelEnemies, const std::string& line);

// The rate box after a change: above 100 it becomes "100", below 0 "0";
// any other text, letters or nothing, stays as typed.
void ClampRate(std::string& box);
// The rate the level keeps from the box: its text as typed, a number or not
// (the game reads a text that is no number as 0), "" kept as "0". Refused,
// and nothing kept, when the map's rate cannot hold a character of it.
ObjectNotice RateToStore(const std::string& box, std::string& stored);

// "Load Set": the list of the file, committed to `levelEnemies` only after
// the whole file was read; `error` receives the reason otherwise.
bool LoadEnemySet(const std::filesystem::path& file, std::string& levelEnemies, std::string& error);
// "Create Set".
bool SaveEnemySet(const std::filesystem::path& file, const std::string& levelEnemies, std::string& error);

}  // namespace mv
