// The battle's set-up: the load handler chooses the enemy and fills its fields.
#include <fstream>
#include <iterator>

#include <QLabel>

#include "combat/battle_screen.h"
#include "combat/battle_setup.h"
#include "formats/content_list_file.h"
#include "formats/numbers.h"
#include "formats/separated_fields.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "world/encounter_roll.h"

namespace mv {
namespace {

constexpr const char* kEnemyFled = "The enemy fled at the sight of you!";

GameValue Text(const std::string& text) { return GameValue::Text(text); }

// The vantor's enemy list, read afresh; a file that cannot be read leaves the
// list held from before.
void ReadEnemyList(GameState& g) {
    const std::optional<std::filesystem::path> full = platform::ResolveStoredPath(g.Vantor.ListFiles[3]);
    if (!full) return;
    std::ifstream file(*full, std::ios::binary);
    if (!file) return;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (std::optional<std::string> text = ParseContentListFile(bytes)) g.Battle.EnemyList = *text;
}

}  // namespace

void BattleScreen::ResetEnemy() {
    for (GameValue* v : {&ehp, &ethp, &emp, &etmp, &eattack, &edefence, &eweap, &earmour, &espeed, &eagility,
                         &exppoints, &egold, &ehealmp, &emppotions, &ehppotions, &ehppotionpower, &emppotionpower,
                         &espellpower, &ehealpower, &erestorepower, &ename, &etype, &ehealname, &espells,
                         &earticles})
        *v = GameValue();
    erestoremp = 0;
    erestorename.clear();
    ehealer = esword = earrow = efists = false;
    erestorer = 0;
}

void BattleScreen::Form_Load() {
    GameState& g = Game();
    PlayerState& p = g.Player;
    mvmid1.SetDeviceType("Sequencer");
    ClearEvents();
    esword = earrow = efists = false;
    g.Battle.NoFlee = false;
    cmdattack->setEnabled(true);
    cmdmagic->setEnabled(true);
    cmditem->setEnabled(true);
    for (const EquipSlot* slot : {&p.Weapon, &p.Armour, &p.Helmet, &p.Shield, &p.Gloves, &p.Boots})
        EquipBonus(slot->Bonuses);
    UpdatePlayerStats();
    ResetEnemy();

    const bool eventBattle = g.Battle.EventBattle;
    if (!eventBattle && !MapHasEncounters(g.Level.MapEnemyList)) return;
    const std::vector<std::string> candidates = FittingEnemyKeys(g.Level.MapEnemyList, p.PlayerLevel.asNumber());
    if (!eventBattle && candidates.empty()) {
        Print(kEnemyFled);
        endfight = true;
        return;
    }

    std::vector<std::string> keys = candidates;
    int from = 1;
    if (eventBattle) {
        keys.clear();
        for (std::string_view key : SplitAll(g.Battle.BattleEnemyList, '/')) keys.emplace_back(key);
    } else {
        platform::Randomize();
        from = ChosenPosition(platform::Rnd(), static_cast<int>(candidates.size()));
    }
    ReadEnemyList(g);
    const std::optional<std::string> record = FindEnemyRecord(g.Battle.EnemyList, keys, from);
    if (!record) {
        Print(kEnemyFled);
        endfight = true;
        return;
    }
    const EnemyRecordParts parts = SplitEnemyRecord(*record);
    const std::vector<std::string>& f = parts.stats;
    earticles = Text(parts.rewards);

    PlayMusic();
    ename = Text(EnemyDisplayName(f[0]));
    if (ename.asText().empty()) {
        Print("Your opponent fled at the sight of you!");
        endfight = true;
    }
    etype = Text(f[1]);

    std::string spells;
    for (std::string_view skill : SplitSkippingEmpty(parts.skills, '/')) {
        const std::vector<std::string_view> s = SplitAll(skill, ':');
        auto at = [&s](std::size_t i) { return i < s.size() ? std::string(s[i]) : std::string(); };
        if (at(3) == "HP") {
            ehealer = true;
            ehealname = Text(at(0));
            ehealmp = Text(at(1));
            ehealpower = Text(at(4));
        } else if (at(3) == "MP") {
            erestorer = -1;
            erestorename = at(0);
            erestoremp = static_cast<float>(NumberOf(at(1)));
            erestorepower = Text(at(4));
        } else {
            spells += "/" + std::string(skill);
        }
    }
    espells = Text(spells);

    ehp = ethp = Text(f[2]);
    emp = etmp = Text(f[3]);
    eweap = Text(f[5]);
    eattack = Text(f[6]);
    edefence = Text(f[7]);
    espeed = Text(f[8]);
    eagility = Text(f[9]);
    exppoints = Text(f[10]);
    egold = Text(f[11]);
    espellpower = Text(f[12]);
    earmour = Text(f[13]);
    ehppotions = Text(f[14]);
    emppotions = Text(f[15]);
    ehppotionpower = Text(f[16]);
    emppotionpower = Text(f[17]);
    const double weapon = NumberOf(f[4]);
    efists = weapon == 1;
    esword = weapon == 2;
    earrow = weapon == 3;

    std::string picture = f[18];
    for (char& c : picture)
        if (c == '`') c = '\\';
    badguypic->setPicture(platform::Picture());
    if (!picture.empty()) {
        const auto full = platform::ResolveStoredPath(picture);
        if (full)
            if (std::optional<platform::Picture> bitmap = platform::LoadBitmap(*full)) badguypic->setPicture(*bitmap);
    }
    g.Battle.NoFlee = f[19] != "1";
    lblmname->setText(platform::FromWin1252(ename.asText()));

    const std::optional<bool> first = FirstTurnIsPlayer(
        {p.WeaponIsFists, p.WeaponIsSword, p.WeaponIsBow}, {efists, esword, earrow}, [] {
            platform::Randomize();
            return platform::Rnd();
        });
    if (first) g.Battle.PlayerTurn = *first;
}

}  // namespace mv
