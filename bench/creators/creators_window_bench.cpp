// The creators window over the level editor with content lists of 1,000,
// 10,000 and 60,000 records each: the window made and loaded with a page
// shown, UpdateLists of the four lists, and a Done on each creator page (the
// record edited, written to its list file and shown), beside the plain copy
// of the same list files' bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QLineEdit>

#include "creators/misc_creators.h"
#include "editor/map/level_maker.h"
#include "editor/objects/object_tools.h"
#include "formats/content_list_file.h"
#include "formats/record_line.h"
#include "platform/system/clock.h"
#include "platform/system/program_folder.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/scripted_dialogs.h"

namespace {

namespace fs = std::filesystem;

// A name for record i of n: numbers scattered over the list and letter cases
// mixed, so the sorted lists have real sorting to do.
std::string NameOf(int i, int n) {
    static const char* const kStems[] = {"blade ", "Blade ", "ashen ", "Crown ", "iron "};
    return kStems[i % 5] + std::to_string((static_cast<long long>(i) * 7919) % n) + "." + std::to_string(i);
}

std::string EquipListOf(int n) {
    std::vector<mv::EquipRecord> records;
    for (int i = 0; i < n; ++i) {
        mv::EquipRecord r;
        r.type = std::string(mv::EquipTypeWord(mv::kEquipTypes[static_cast<std::size_t>(i % 8)]));
        r.name = NameOf(i, n);
        r.power = std::to_string(i % 20);
        r.durability = "40";
        r.bonuses = {{"Might", "0", "2"}};
        r.picture = "\\images\\weapons\\sword.bmp";
        records.push_back(std::move(r));
    }
    return mv::BuildEquipList(records);
}

std::string SkillListOf(int n) {
    std::vector<mv::SkillRecord> records;
    static const char* const kKinds[] = {"Dam", "HP", "MP"};
    for (int i = 0; i < n; ++i) records.push_back({NameOf(i, n), "3", "1", kKinds[i % 3], "12"});
    return mv::BuildSkillList(records);
}

std::string EnemyListOf(int n) {
    std::vector<mv::EnemyRecord> records;
    for (int i = 0; i < n; ++i) {
        mv::EnemyRecord r;
        r.name = NameOf(i, n);
        r.enemyClass = "Warrior";
        for (std::string* f : {&r.hitPoints, &r.skillPoints, &r.weaponPower, &r.attack, &r.defence, &r.speed,
                               &r.agility, &r.experience, &r.gold, &r.spellPower, &r.armour, &r.hpPotions,
                               &r.mpPotions, &r.hpPotionPower, &r.mpPotionPower})
            *f = std::to_string(1 + i % 30);
        r.weaponClass = "1";
        r.canFlee = "1";
        records.push_back(std::move(r));
    }
    return mv::BuildEnemyList(records);
}

std::string ItemListOf(int n) {
    std::vector<mv::ItemRecord> records;
    for (int i = 0; i < n; ++i)
        records.push_back({NameOf(i, n), "3", {{"&Door", "1"}}, "\\events\\heal.mve", "1", "1"});
    return mv::BuildItemList(records);
}

// A program folder holding the four default list files of n records each.
fs::path FolderOfLists(int n) {
    const fs::path folder = fs::temp_directory_path() / ("mv_bench_creators_" + std::to_string(n));
    mv::platform::SetProgramFolderForTests(folder);
    const std::pair<mv::ContentListKind, std::string> lists[] = {{mv::ContentListKind::Equipment, EquipListOf(n)},
                                                                 {mv::ContentListKind::Skills, SkillListOf(n)},
                                                                 {mv::ContentListKind::Enemies, EnemyListOf(n)},
                                                                 {mv::ContentListKind::Items, ItemListOf(n)}};
    for (const auto& [kind, text] : lists) {
        const fs::path file = *mv::platform::ResolveStoredPath(mv::DefaultListFile(kind));
        fs::create_directories(file.parent_path());
        if (!mv::WriteContentListFile(file, text)) std::abort();
    }
    return folder;
}

std::string AllListBytes() {
    std::string bytes;
    for (int k = 0; k < 4; ++k)
        bytes += *mv::ReadFileBytes(*mv::platform::ResolveStoredPath(
            mv::DefaultListFile(static_cast<mv::ContentListKind>(k))));
    return bytes;
}

// The level editor with the creators window loaded over it, as the program
// has them once a tool of the level editor is used.
struct CreatorsOn {
    mv::platform::ScriptedDialogs dialogs;
    std::unique_ptr<mv::LevelMaker> editor;
    std::unique_ptr<mv::MiscCreators> window;
    explicit CreatorsOn(int n, bool load = true) {
        FolderOfLists(n);
        mv::platform::UseVirtualClock();
        mv::platform::SetDialogs(&dialogs);
        mv::Content() = {};
        editor = std::make_unique<mv::LevelMaker>();
        editor->EndProgram = [] {};
        editor->show();
        mv::ConnectEditorHooks();
        if (load) Load();
    }
    ~CreatorsOn() {
        window.reset();
        editor.reset();
        mv::platform::SetDialogs(nullptr);
    }
    // The window made and loaded, a page shown and laid out.
    void Load() {
        window = std::make_unique<mv::MiscCreators>();
        window->Form_Load();
        window->OpenPage(mv::CreatorPage::Equipment);
        QApplication::processEvents();
    }
    // The page switch run to its end, and the screen brought up to date.
    void Settle() {
        for (int i = 0; i < 100 && window->Animating(); ++i) mv::platform::AdvanceVirtualClock(1);
        QApplication::processEvents();
    }
};

int Records(const benchmark::State& st) { return static_cast<int>(st.range(0)); }

void BM_CreatorsWindowOpen(benchmark::State& st) {
    CreatorsOn c(Records(st), false);
    for (auto _ : st) {
        c.Load();
        st.PauseTiming();
        c.window.reset();
        st.ResumeTiming();
    }
    c.Load();
    c.window->cmdaddarticle_Click();
    if (c.window->lstcurequip->count() != Records(st) || c.window->artequip->count() != 3 * Records(st))
        st.SkipWithError("the lists were not all shown");
}
BENCHMARK(BM_CreatorsWindowOpen)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_CreatorsUpdateListsAll(benchmark::State& st) {
    CreatorsOn c(Records(st));
    for (auto _ : st) {
        for (int n = 0; n < 4; ++n) c.window->UpdateLists(n);
        QApplication::processEvents();
    }
    c.window->cmdaddarticle_Click();
    c.editor->OpenPileEditor();
    if (c.editor->tools.lstNP[1]->count() != 2 * Records(st) || c.window->artequip->count() != 3 * Records(st))
        st.SkipWithError("the choosers were not filled once each");
}
BENCHMARK(BM_CreatorsUpdateListsAll)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The enemy creator's Add Article after a read changed the lists: the reward
// chooser (every equipment, skill and item entry, sorted) is filled as its
// box opens.
void BM_RewardBoxOpenAfterARead(benchmark::State& st) {
    CreatorsOn c(Records(st));
    mv::MiscCreators& w = *c.window;
    const std::string other = "\\config\\item lists\\other.mvc";
    if (!mv::WriteContentListFile(*mv::platform::ResolveStoredPath(other), ItemListOf(Records(st) - 1))) std::abort();
    int round = 0;
    for (auto _ : st) {
        st.PauseTiming();
        w.LItemPath = ++round % 2 ? other : std::string(mv::DefaultListFile(mv::ContentListKind::Items));
        w.UpdateLists(3);
        st.ResumeTiming();
        w.cmdaddarticle_Click();
        QApplication::processEvents();
        st.PauseTiming();
        w.cmdcancelartequip_Click();
        st.ResumeTiming();
    }
    if (w.artequip->count() < 3 * Records(st) - 1) st.SkipWithError("the chooser was not filled");
}
BENCHMARK(BM_RewardBoxOpenAfterARead)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

// One page's Edit of the middle record, a box changed, then Done timed: the
// record stored, the list file written, the page narrowed and its list shown.
struct PageDone {
    mv::CreatorPage page;
    mv::platform::EntryList* mv::MiscCreators::*list;
    void (*edit)(mv::MiscCreators&);
    QLineEdit* (*box)(mv::MiscCreators&);
    void (*done)(mv::MiscCreators&);
};

void RunDone(benchmark::State& st, const PageDone& p) {
    CreatorsOn c(Records(st));
    mv::MiscCreators& w = *c.window;
    w.OpenPage(p.page);
    if (p.page == mv::CreatorPage::Enemies) w.ShowEnemyList(mv::Content().EnemyList, {});
    mv::platform::EntryList* list = w.*p.list;
    int round = 0;
    for (auto _ : st) {
        st.PauseTiming();
        list->setCurrentRow(list->count() / 2);
        p.edit(w);
        c.Settle();
        mv::SetBoxText(p.box(w), std::to_string(++round % 97 + 1));
        st.ResumeTiming();
        p.done(w);
        QApplication::processEvents();
        st.PauseTiming();
        c.Settle();
        st.ResumeTiming();
    }
    if (list->count() != Records(st) || !c.dialogs.shown().empty()) st.SkipWithError("a Done did not store its record");
}

void BM_ItemDone(benchmark::State& st) {
    RunDone(st, {mv::CreatorPage::Items, &mv::MiscCreators::lstCItems, [](mv::MiscCreators& w) { w.cmdCItems_Click(1); },
                 [](mv::MiscCreators& w) { return w.txtICInput[1]; }, [](mv::MiscCreators& w) { w.cmdCItems_Click(9); }});
}
BENCHMARK(BM_ItemDone)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_EquipmentDone(benchmark::State& st) {
    RunDone(st, {mv::CreatorPage::Equipment, &mv::MiscCreators::lstcurequip,
                 [](mv::MiscCreators& w) { w.cmdeditequip_Click(); }, [](mv::MiscCreators& w) { return w.txtequipvalue; },
                 [](mv::MiscCreators& w) { w.cmddoneequip_Click(); }});
}
BENCHMARK(BM_EquipmentDone)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_SkillDone(benchmark::State& st) {
    RunDone(st, {mv::CreatorPage::Skills, &mv::MiscCreators::spelllistbox,
                 [](mv::MiscCreators& w) { w.cmdeditspell_Click(); }, [](mv::MiscCreators& w) { return w.spellstats[1]; },
                 [](mv::MiscCreators& w) { w.cmddonespellcreate_Click(); }});
}
BENCHMARK(BM_SkillDone)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_EnemyDone(benchmark::State& st) {
    RunDone(st, {mv::CreatorPage::Enemies, &mv::MiscCreators::lstEnemList,
                 [](mv::MiscCreators& w) { w.cmdlistenemedit_Click(); }, [](mv::MiscCreators& w) { return w.enemystats[1]; },
                 [](mv::MiscCreators& w) { w.cmddoneencreate_Click(); }});
}
BENCHMARK(BM_EnemyDone)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The floors: the bytes of the four list files, and of one, copied once.
void BM_PlainCopyOfTheFourLists(benchmark::State& st) {
    FolderOfLists(Records(st));
    const std::string bytes = AllListBytes();
    for (auto _ : st) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(bytes.size() * st.iterations()));
}
BENCHMARK(BM_PlainCopyOfTheFourLists)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_PlainCopyOfTheItemList(benchmark::State& st) {
    FolderOfLists(Records(st));
    const std::string bytes =
        *mv::ReadFileBytes(*mv::platform::ResolveStoredPath(mv::DefaultListFile(mv::ContentListKind::Items)));
    for (auto _ : st) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
    st.SetBytesProcessed(static_cast<int64_t>(bytes.size() * st.iterations()));
}
BENCHMARK(BM_PlainCopyOfTheItemList)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
