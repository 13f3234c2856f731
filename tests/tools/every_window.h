#pragma once
// A walk through every window of the game, of the tools and of Pixwright,
// opened on data whose texts are all markup: names, descriptions, races,
// stats, questions, answers, speakers, journal entries, shop texts, list
// entries and file names; the texts that may hold a path name a named pipe,
// which would hold the program for good. A test looks at the windows at
// each step of the walk (Look), every window of that step open.
#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "editor/map/level_maker.h"
#include "pixwright/pixwright_main.h"
#include "tests/state/game_fixture.h"
#include "tests/tools/hostile_markup.h"

namespace mv::test {

// A widget named by its line of parents, for a failure's message.
std::string Describe(const QWidget* w);

class WindowWalk : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Called at each step of the walk, with where it is.
    virtual void Look(const char* where) = 0;

    // The game from its intro to a battle with its items, skills and weapons,
    // the stat upgrade, help and about.
    void PlayTheGame();
    // The level editor and every tool it opens, then Pixwright.
    void OpenTheTools();

    std::optional<HostileMarkup> markup_;
    std::string pipeMarkup_;  // markup naming the named pipe, for texts that may hold a path
    std::unique_ptr<LevelMaker> editor_;
    std::unique_ptr<pixwright::Main> pixwright_;

private:
    std::string Full(const std::string& stored) const;
    void WriteLists();
    void WriteStartMap();
    void WriteVantor();
    void Key(char letter);
};

}  // namespace mv::test
