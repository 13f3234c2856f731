#pragma once
// An action host that only writes down what the actions asked of the game
// window, one line per call, and does what the window would do to the
// game's flags where a test needs it (a shop or prompt makes the run wait).
#include <string>
#include <vector>

#include "events/action_run.h"
#include "state/game_state.h"

namespace mv::test {

class RecordingActionHost : public ActionHost {
public:
    std::vector<std::string> calls;
    bool sheetLoads = true;     // LoadSheet's answer
    bool moveContinues = true;  // MoveAction's answer

    void CheckForDeath() override { calls.push_back("CheckForDeath"); }
    void UpdateStats() override { calls.push_back("UpdateStats"); }
    void RedrawMap() override { calls.push_back("RedrawMap"); }
    bool LoadSheet(SheetSlot slot, const std::string& path) override {
        calls.push_back("LoadSheet " + std::to_string(static_cast<int>(slot)) + " " + path);
        return sheetLoads;
    }
    bool PictureReadable(const std::string&) override { return sheetLoads; }
    void EnterMap(const std::string& path) override { calls.push_back("EnterMap " + path); }
    void ShowNotice(const std::string& text, const std::string& caption) override {
        calls.push_back("Notice " + caption + ": " + text);
    }
    void StartMessage(const std::string& speaker, const std::string& text) override {
        calls.push_back("Message " + speaker + "|" + text);
    }
    void Warp(const std::string& map, const std::string& position) override {
        calls.push_back("Warp " + map + " " + position);
    }
    void OpenShop(const std::string& data) override {
        calls.push_back("Shop " + data);
        Game().Message.eventinuse = true;
        Game().Message.finact = false;
    }
    bool MoveAction(const std::string& data) override {
        calls.push_back("Move " + data);
        return moveContinues;
    }
    void StartBattle() override { calls.push_back("Battle"); }
    void ChangeTune(const std::string& path) override { calls.push_back("Tune " + path); }
    void PlaySound(const std::string& name) override { calls.push_back("Sound " + name); }
    void ShowPrompt(const std::string& data) override {
        calls.push_back("Prompt " + data);
        Game().Message.eventinuse = true;
    }
    void ScanAgain(bool enters, const GameValue& x, const GameValue& y, const HeldBackEvents& events) override {
        calls.push_back("Scan " + std::string(enters ? "enter " : "") + x.asText() + ";" + y.asText() + " " + events.Text());
    }
};

}  // namespace mv::test
