/*
 * Tests the game-start rules through their functions alone: the intro tune draw and line ticks,
 * which menu commands act under each mix of blocking flags, how a vantor record fills the new-game
 * settings, the test character, and the save file. Each test builds its own GameState or
 * LevelState instead of using Game(), so no state passes between tests. A save goes through
 * BuildSaveFile, FormatSaveFile, ParseSaveFile and CheckSaveFile before ApplySaveFile puts it into
 * a state, and the round-trip test keeps that order. SampleGame gives the save tests one player
 * whose fields all hold values that can be told apart.
 */
#include <gtest/gtest.h>

#include "formats/map_file.h"
#include "state/game_state.h"
#include "state/game_in_play.h"
#include "state/intro_sequence.h"
#include "state/new_game.h"
#include "state/save_game.h"

namespace mv::test {
namespace {

// The cases pin both bounds from each side: a draw of exactly 0.3 still gives intro.mid and
// exactly 0.6 still gives intro1.mid, while 0.3000001 and 0.6000001 already move on to the next
// tune.
TEST(IntroRules, TuneChosenByTheDraw) {
    const struct {
        double draw;
        const char* tune;
    } cases[] = {
        {0.0, "\\sfx\\intro.mid"},   {0.3, "\\sfx\\intro.mid"},   {0.3000001, "\\sfx\\intro1.mid"},
        {0.6, "\\sfx\\intro1.mid"},  {0.6000001, "\\sfx\\intro2.mid"}, {0.9999, "\\sfx\\intro2.mid"},
    };
    for (const auto& c : cases) EXPECT_EQ(IntroTuneFor(c.draw), c.tune) << c.draw;
}

TEST(IntroRules, TenLinesThenAnEmptyEleventhTickStops) {
    // The test never changes msgnum, yet the entries climb from 1, so each NextIntroTick call
    // moves the count on and returns the entry it used.
    int msgnum = 1;
    for (int line = 1; line <= 10; ++line) {
        const IntroTick tick = NextIntroTick(msgnum);
        EXPECT_EQ(tick.entry, line);
        EXPECT_FALSE(tick.stop);
        // Entry 0 is never checked: the intro lines are indexed from 1 and the table holds at
        // least entries 1 to 11.
        EXPECT_FALSE(IntroLineTexts()[tick.entry].empty());
    }
    const IntroTick last = NextIntroTick(msgnum);
    // The eleventh tick still names entry 11, whose empty text is what marks it as the stop.
    EXPECT_EQ(last.entry, 11);
    EXPECT_TRUE(last.stop);
    EXPECT_TRUE(IntroLineTexts()[11].empty());
    EXPECT_EQ(IntroLineTexts()[1], "Welcome to Morvane");
    EXPECT_EQ(IntroLineTexts()[10], "I wish you luck, and bid you safe journey in the Morvane");
}

TEST(MenuGuards, EachCommandAgainstTheBlockingFlagsAndTheOpenParts) {
    enum Setup { Idle, FrameOpen, Messaging, EventWaits, Playing, PlayingFrameOpen, PlayingInBattle, LevelUpWaits,
                 CharacterWindowOpen };
    // Builds a fresh state for each setup. FrameOpen and PlayingFrameOpen open the Inventory
    // blocker. Every setup declared from Playing on counts as a running game, except
    // CharacterWindowOpen, which marks a character being created instead. The `s >= Playing` test
    // depends on the enum's declaration order, so a new setup must be placed with that in mind.
    auto state = [](Setup s) {
        GameState g;
        if (s == FrameOpen || s == PlayingFrameOpen) g.Flags.Block.Open(Blocker::Inventory);
        g.Message.msging = s == Messaging;
        g.Message.eventinuse = s == EventWaits;
        g.Flags.GameRunning = s >= Playing && s != CharacterWindowOpen;
        g.Flags.InCombat = s == PlayingInBattle;
        g.Flags.LevelUpPending = s == LevelUpWaits;
        g.Flags.CreatingCharacter = s == CharacterWindowOpen;
        return g;
    };
    // An empty view: the cases that refuse a command without a notice, and the ones that act,
    // expect it.
    const std::string_view none;
    const std::string_view battle = GameInPlay::PartNotice(GamePart::Battle);
    const std::string_view levelUp = GameInPlay::PartNotice(GamePart::LevelUp);
    const std::string_view character = GameInPlay::PartNotice(GamePart::CharacterWindow);
    // saveEnabled is passed straight to Answer. SaveCharacter in Playing acts when it is true and
    // is refused when it is false.
    const struct {
        GameCommand command;
        Setup setup;
        bool saveEnabled;
        bool acts;
        std::string_view notice;
    } cases[] = {
        {GameCommand::NewCharacter, Idle, false, true, none},
        {GameCommand::NewCharacter, FrameOpen, false, false, none},
        {GameCommand::NewCharacter, Messaging, false, false, none},
        {GameCommand::NewCharacter, EventWaits, false, false, none},
        {GameCommand::LoadCharacter, Idle, false, true, none},
        {GameCommand::LoadCharacter, FrameOpen, false, false, none},
        {GameCommand::LoadCharacter, EventWaits, false, true, none},
        {GameCommand::PlayCustom, FrameOpen, false, false, none},
        {GameCommand::Options, FrameOpen, false, false, none},
        {GameCommand::Options, Playing, true, true, none},
        {GameCommand::SaveCharacter, Playing, true, true, none},
        {GameCommand::SaveCharacter, Playing, false, false, none},
        {GameCommand::SaveCharacter, Idle, true, false, none},
        {GameCommand::SaveCharacter, PlayingFrameOpen, true, false, none},
        {GameCommand::CreateCustom, Idle, false, true, none},
        {GameCommand::CreateCustom, FrameOpen, false, true, none},
        {GameCommand::CreateCustom, PlayingFrameOpen, true, false, none},
        {GameCommand::BattleArena, PlayingFrameOpen, true, true, none},
        {GameCommand::About, FrameOpen, false, true, none},
        // What replaces, ends or records the game waits for its open part,
        // and says so.
        {GameCommand::SaveCharacter, PlayingInBattle, true, false, battle},
        {GameCommand::LoadCharacter, PlayingInBattle, true, false, battle},
        {GameCommand::NewCharacter, PlayingInBattle, true, false, battle},
        {GameCommand::PlayCustom, PlayingInBattle, true, false, battle},
        {GameCommand::CreateCustom, PlayingInBattle, true, false, battle},
        {GameCommand::SaveCharacter, LevelUpWaits, true, false, levelUp},
        {GameCommand::LoadCharacter, LevelUpWaits, true, false, levelUp},
        {GameCommand::CreateCustom, LevelUpWaits, true, false, levelUp},
        {GameCommand::LoadCharacter, CharacterWindowOpen, false, false, character},
        {GameCommand::CreateCustom, CharacterWindowOpen, false, false, character},
        {GameCommand::Options, PlayingInBattle, true, true, none},
        {GameCommand::Exit, PlayingInBattle, true, true, none},
        {GameCommand::Exit, LevelUpWaits, true, true, none},
        {GameCommand::About, CharacterWindowOpen, false, true, none},
    };
    for (const auto& c : cases) {
        // state(c.setup) is built anew for each case, so no flag set for one case leaks into the
        // next.
        const CommandAnswer answer = GameInPlay::Answer(c.command, state(c.setup), c.saveEnabled);
        EXPECT_EQ(answer.acts, c.acts) << "command " << static_cast<int>(c.command) << " setup " << c.setup;
        EXPECT_EQ(answer.notice, c.notice) << "command " << static_cast<int>(c.command) << " setup " << c.setup;
    }
}

TEST(NewGameRules, AVantorFillsTheSettings) {
    // The five list paths arrive in one field, each behind a leading ":". ApplyVantorSettings
    // drops those separators, so ListFiles[0] is "\e.mvc" and the map path lands in ListFiles[4].
    VantorRecord r = VantorRecord::Parse(
        "Isle\x83Long ago\x83:\\e.mvc:\\i.mvc:\\s.mvc:\\n.mvc:\\maps\\isle.mvm\x83:Elf\x83"
        "1\x83"
        "12.5\x83:1:1:1:1:1:1:1\xA3:0:0:0:0:0:0:0\x83"
        "3\x83"
        "1\x83Rowan");
    VantorSettings v;
    ApplyVantorSettings(v, r);
    EXPECT_EQ(v.ListFiles[0], "\\e.mvc");
    EXPECT_EQ(v.ListFiles[4], "\\maps\\isle.mvm");
    EXPECT_EQ(v.StatsToStart, 12);  // halves go to the even neighbour
    EXPECT_EQ(v.ExpStats, GameValue::Number(3));
    EXPECT_EQ(v.DefName, "Rowan");

    // A start-point count that is not a number gives 0 rather than keeping the 12 from the earlier
    // record.
    r.startPoints = "lots";
    ApplyVantorSettings(v, r);
    EXPECT_EQ(v.StatsToStart, 0);
}

// SetUpTestCharacter resets stats, gold, equipment and user variables to a fixed "Tester" and
// clears CreatingCharacter. It keeps the journal, the days passed and the sprite position that
// were already there.
TEST(NewGameRules, TestCharacterKeepsJournalDaysAndPosition) {
    GameState g;
    g.Player.JournalText = "\xA3Old;entry;x";
    g.Player.dayspassed = GameValue::Number(4);
    g.Player.SpriteLeft = 720;
    g.Player.UserVariables.Assign("|door=1");
    g.Player.PlayerGold = GameValue::Number(999);
    g.Flags.CreatingCharacter = true;
    SetUpTestCharacter(g);
    const PlayerState& p = g.Player;
    EXPECT_EQ(p.PlayerName, GameValue::Text("Tester"));
    EXPECT_EQ(p.PlayerRace, GameValue::Text("Human"));
    EXPECT_EQ(p.PlayerMaxHP.asNumber(), 1);
    EXPECT_EQ(p.PlayerGold.asNumber(), 0);
    EXPECT_EQ(p.ExpToNextLevel.asNumber(), 1000);
    EXPECT_EQ(p.Weapon.Name, GameValue::Text("Fists"));
    EXPECT_EQ(p.Shield.PicturePath.asText(), "");
    EXPECT_TRUE(p.WeaponIsFists);
    EXPECT_TRUE(p.UserVariables.empty());
    EXPECT_FALSE(g.Flags.CreatingCharacter);
    EXPECT_EQ(p.JournalText, "\xA3Old;entry;x");
    EXPECT_EQ(p.dayspassed.asNumber(), 4);
    EXPECT_EQ(p.SpriteLeft, 720);
}

// A player with every field of the save set to something recognisable.
GameState SampleGame() {
    GameState g;
    PlayerState& p = g.Player;
    // Starting from the test character gives every field a defined value. The lines below then
    // overwrite fields with distinct values, so a field that is lost or swapped in the save shows
    // up.
    SetUpTestCharacter(g);
    p.PlayerName = GameValue::Text("Ayla");
    p.PlayerRace = GameValue::Text("Elf");
    p.PlayerGold = GameValue::Number(250);
    p.PlayerHP = GameValue::Number(7.5);
    p.PlayerLevel = GameValue::Number(3);
    p.ExpToNextLevel = GameValue::Number(420);
    p.Shield.Name = GameValue::Text("Buckler");
    p.Shield.PicturePath = GameValue::Text("\\images\\shields\\buckler.bmp");
    p.Shield.Bonuses = "|Guard:1:2";
    p.Boots.Bonuses = "|Swift:3:1";
    p.WeaponIsFists = false;
    p.WeaponIsSword = true;
    p.PlayerEquipment = "*Sword:Blade:3:20/|x:0:1/\\images\\weapons\\blade.bmp#20^1";
    p.PlayerSkills = "Heal:2:1:1:5";
    p.PlayerItems = "/Potion\xD6" "1\xD6\xD6\\events\\heal.mve\xD6" "1\xD6" "1";
    p.UserVariables.Assign("|door=1|name=Bo");
    p.JournalText = "\xA3Start;The road;seen";
    p.dayn = GameValue::Truth(false);
    p.dayspassed = GameValue::Number(2);
    p.PlayerUsesImage = true;
    p.PlayerImage = GameValue::Text("\\images\\npcs\\ayla.bmp");
    p.PlayerSprite = GameValue::Number(2);
    p.AnimationOn = true;
    // Sprite positions count 360 per cell: a left of 5 * 360 comes back after loading as PlayerX
    // 5.
    p.SpriteLeft = 5 * 360;
    p.SpriteTop = 7 * 360;
    g.Level.CurrentMapPath = "\\maps\\isle.mvm";
    g.Vantor.ListFiles = {"\\e.mvc", "\\i.mvc", "\\s.mvc", "\\n.mvc", "\\maps\\start.mvm"};
    g.Vantor.ExpStats = GameValue::Number(3);
    g.Vantor.StatsToStart = 10;
    return g;
}

TEST(SaveRules, SaveThenApplyGivesThePlayerBack) {
    GameState before = SampleGame();
    before.Level.SavedNPCCells = "\xA3" "Dog:\\images\\npcs\\dog.bmp::False:True:5;8:0:1:0:1:0:0:0:1";
    // The whole round trip: build, format to text, parse back, and check with no error sink.
    const std::optional<SaveFile> read = ParseSaveFile(FormatSaveFile(BuildSaveFile(before)));
    ASSERT_TRUE(read);
    ASSERT_TRUE(CheckSaveFile(*read, nullptr));

    GameState after;
    // Every blocking flag is set before applying, so the test shows that ApplySaveFile clears
    // them.
    after.Flags.InCombat = after.Flags.LevelUpPending = true;
    after.Flags.ControlsDisabled = after.Flags.SpecialTilesDisabled = true;
    ApplySaveFile(after, *read);

    // Every saved value comes back as the same text, numbers as numbers.
    const SaveFile again = BuildSaveFile(after);
    // A rebuilt save differs from the first in only two places. The NPC cells come back as
    // LoadedNPCCells, and the map path is read from the save. Both are copied into the saved slots
    // before the formatted texts are compared.
    GameState resaved = after;
    resaved.Level.SavedNPCCells = after.Level.LoadedNPCCells;
    resaved.Level.CurrentMapPath = SavedMapPath(*read);
    EXPECT_EQ(FormatSaveFile(BuildSaveFile(resaved)), FormatSaveFile(BuildSaveFile(before)));
    const PlayerState& p = after.Player;
    EXPECT_EQ(p.PlayerGold, GameValue::Number(250));
    EXPECT_EQ(p.PlayerHP, GameValue::Number(7.5));
    EXPECT_EQ(p.PlayerName, GameValue::Text("Ayla"));
    EXPECT_EQ(p.PlayerX, GameValue::Number(5));
    EXPECT_EQ(p.SpriteTop, 7 * 360);
    EXPECT_EQ(p.Shield.Bonuses, "|Guard:1:2");
    EXPECT_TRUE(p.WeaponIsSword);
    EXPECT_FALSE(p.WeaponIsFists);
    EXPECT_TRUE(p.PlayerUsesImage);
    EXPECT_EQ(after.Level.LoadedNPCCells, before.Level.SavedNPCCells);
    EXPECT_EQ(SavedMapPath(*read), "\\maps\\isle.mvm");
    EXPECT_EQ(after.Vantor.ListFiles, before.Vantor.ListFiles);
    EXPECT_EQ(after.Vantor.ExpStats, GameValue::Number(3));
    EXPECT_EQ(after.Vantor.StatsToStart, 10);
    EXPECT_FALSE(after.Flags.InCombat || after.Flags.LevelUpPending || after.Flags.ControlsDisabled ||
                 after.Flags.SpecialTilesDisabled);
    // Fields 14 and 15 are no longer lost but still invisible to older readers
    // of the player: they sit in the places that were always empty.
    EXPECT_FALSE(again.character[CharacterString::VantorListFiles].empty());
}

TEST(SaveRules, AnOlderSaveKeepsTheVantorOfTheRunningGame) {
    SaveFile old = BuildSaveFile(SampleGame());
    // With no saved vantor the save looks like one written without those fields. ApplySaveFile
    // then leaves the running game's vantor as it was, but still restores the player.
    old.character.setSavedVantor(std::nullopt);
    GameState g;
    g.Vantor.ListFiles[3] = "\\config\\enemy lists\\enemylist.mvc";
    g.Vantor.StatsToStart = 6;
    ApplySaveFile(g, old);
    EXPECT_EQ(g.Vantor.ListFiles[3], "\\config\\enemy lists\\enemylist.mvc");
    EXPECT_EQ(g.Vantor.StatsToStart, 6);
    EXPECT_EQ(g.Player.PlayerName, GameValue::Text("Ayla"));
}

TEST(SaveRules, AShortCharacterRecordIsRefused) {
    SaveFile s = BuildSaveFile(SampleGame());
    std::string text = FormatSaveFile(s);
    const std::optional<SaveFile> full = ParseSaveFile(text);
    ASSERT_TRUE(full);
    SaveFile shortened = *full;
    // A record marked as read up to 49 fields is refused, and the error message names the count
    // that was read.
    shortened.character.fieldsRead = 49;
    std::string error;
    EXPECT_FALSE(CheckSaveFile(shortened, &error));
    EXPECT_NE(error.find("49"), std::string::npos);
}

TEST(SaveRules, OnlyFollowersOfTheMapAreSaved) {
    LevelState level;
    // Dog has a 1 in the field after its name and a grid record. Cat has a record but 0 there.
    // Ghost has the 1 but no record. Only Dog's record is saved, behind the \xA3 separator.
    level.MapNPCs = ";2:3:\\images\\npcs\\dog.bmp:0:1:1:0:Dog:1:0:0:0:1"
                    ";4:5:\\images\\npcs\\cat.bmp:0:2:1:0:Cat:0:0:0:0:1"
                    ";9:9:\\images\\npcs\\ghost.bmp:0:3:1:0:Ghost:1:0:0:0:1";
    // The NPC listed at 2:3 is stored at (3, 2), so the grid takes the two coordinates in the
    // other order.
    level.NPCGrid.Set(3, 2, "Dog-record");
    level.NPCGrid.Set(5, 4, "Cat-record");
    EXPECT_EQ(FollowersOfMap(level), "\xA3" "Dog-record");
}

TEST(SaveRules, StartMapItemsKeptBeforeEntry) {
    MapFile map = MapFile::NewLevel(30, 20);
    map.tune = "\\sfx\\town.mid";
    map.tileset = "cave.mvt";
    map.night = GameValue::Number(1);
    LevelState level;
    // The start map's tune, tileset and size are copied into the level state before the player
    // enters it.
    TakeStartMapItems(level, map);
    EXPECT_EQ(level.musicpath, "\\sfx\\town.mid");
    EXPECT_EQ(level.MapTilesetName, "cave.mvt");
    EXPECT_EQ(level.MapWidth, GameValue::Number(30));
    EXPECT_EQ(level.MapHeight, GameValue::Number(20));
}

}  // namespace
}  // namespace mv::test
