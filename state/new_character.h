#pragma once
// Setting up a new player: the default equipment every new character wears,
// the equipment sheets the figure is composed from, and the start of a
// character made in the character window.
#include <array>
#include <string>

#include "state/character_points.h"

namespace mv {

struct GameState;
struct PlayerState;
struct Textures;

// Fists, light clothes and boots, no helmet, shield or gloves (the bare head
// and hands keep their sheets; the shield has none). Sets the six slots with
// their picture paths, and the weapon class to fists.
void PutOnDefaultEquipment(PlayerState& p);

// Loads grossbody, grossboots, grosshead, grossgloves and grossweapon from the
// armour, boots, helmet, gloves and weapon picture paths under the program
// folder, and empties grossshield. A sheet that cannot be read is left empty,
// so the figure lacks that layer.
void LoadEquipmentSheets(Textures& t, const PlayerState& p);

// What every new player starts with, whoever made him: the default
// equipment, no battle modifiers, `gold`, no experience, level 1 with 1000
// points to the next, nothing carried, no user variables, every ground pile
// whole, drawn from the equipment pictures (sprite row 0), and no character being made.
void StartAtLevelOne(GameState& g, double gold);

struct NewCharacter {
    std::string name;
    std::string race;
    // Strength, Defence, Hit Points, Skill Points, Skill Power, Speed, Agility.
    std::array<double, kCharacterStatCount> stats{};
};

// The player a character made in the character window starts as: its name,
// race and stats (full hit and skill points), then StartAtLevelOne with 200
// gold, an empty journal and no days passed. The facing, animation and
// position stay as they are.
void SetUpNewPlayer(GameState& g, const NewCharacter& c);

// The character window is gone, given up by "Cancel" or once "Create!" has
// tried to start the game: no character is being made, and a game that ended
// in death no longer holds the game window, whether the next game started
// or its start failed (the intro is then free, as after a failed New Game).
void CharacterWindowClosed(GameState& g);

}  // namespace mv
