#include "events/action_run.h"

#include "events/event_refs.h"
#include "formats/action_records.h"
#include "formats/event_field_rows.h"
#include "formats/separated_fields.h"
#include "state/game_state.h"

namespace mv {

namespace {

enum class Continue { Yes, EndRun };

void Message(GameState& g, ActionHost& host, std::string_view data) {
    const MessageAction a = MessageAction::Parse(data);
    g.Message.eventinuse = true;
    g.Message.finact = false;
    host.StartMessage(a.source, a.text);
}

Continue Warp(GameState& g, ActionHost& host, std::string_view data) {
    const WarpAction a = WarpAction::Parse(data);
    g.Message.eventinuse = false;
    g.Message.finact = false;
    host.Warp(a.level, a.x + ";" + a.y);
    return Continue::EndRun;
}

void Combat(GameState& g, ActionHost& host, std::string_view data) {
    const CombatAction a = CombatAction::Parse(data);
    g.Message.finact = false;
    BattleHandOver& b = g.Battle;
    b.EventBattle = true;
    b.BattleEnemyList = a.enemy;
    b.DefeatEvents = ResolveEventReferences(g.Level, a.defeatEvents);
    b.VictoryEvents = ResolveEventReferences(g.Level, a.victoryEvents);
    g.Flags.InCombat = true;
    g.Message.eventinuse = true;
    // The run does not wait for the battle: its later actions are queued.
    host.StartBattle();
}

void ChangeSfx(ActionHost& host, std::string_view data) {
    const MultimediaAction a = MultimediaAction::Parse(data);
    if (a.ChangesMusic())
        host.ChangeTune(std::string(TrimBlanks(a.musicPath)));
    else
        host.PlaySound(std::string(TrimBlanks(a.soundName)));  // the sound flag is not looked at
}

Continue RunOne(GameState& g, ActionHost& host, std::string_view data, std::string_view code) {
    if (code == ChangeVariableAction::kCode)
        return ChangeVariable(g, host, data) == ChangeOutcome::SyntaxError ? Continue::EndRun : Continue::Yes;
    // Only Change Variable acts while a battle runs.
    if (g.Flags.InCombat) return Continue::Yes;
    if (code == MessageAction::kCode) {
        Message(g, host, data);
    } else if (code == WarpAction::kCode) {
        return Warp(g, host, data);
    } else if (code == ShopAction::kCode) {
        host.OpenShop(std::string(data));
    } else if (code == ObjectManipAction::kCode) {
        if (!host.MoveAction(std::string(data))) return Continue::EndRun;
    } else if (code == CombatAction::kCode) {
        Combat(g, host, data);
    } else if (code == MultimediaAction::kCode) {
        ChangeSfx(host, data);
    } else if (code == GetInputAction::kCode) {
        host.ShowPrompt(std::string(data));
    } else if (code == JournalEntry::kCode) {
        g.Player.JournalText += '\xA3';
        g.Player.JournalText += data;
    }
    return Continue::Yes;
}

}  // namespace

void RunActions(GameState& g, ActionHost& host, std::string_view actionList) {
    RunActions(g, host, actionList, StoredRunContext(g));
}

void RunActions(GameState& g, ActionHost& host, std::string_view actionList, const RunContext& context) {
    MessageState& m = g.Message;
    m.finact = true;
    m.MessageWaiting = false;

    if (!actionList.empty()) {
        // The list may be Message.leftoveractions itself, which this run and
        // the runs nested in it rewrite.
        const std::string list(actionList);
        std::string queue;
        for (std::string_view element : SplitSkippingEmpty(list, kActionSeparator)) {
            if (m.eventinuse) {
                queue += kActionSeparator;
                queue += element;
                continue;
            }
            const EventAction action = EventAction::Parse(element);
            const bool rescan = m.finact;
            if (RunOne(g, host, action.Data(), action.Code()) == Continue::EndRun) return;
            // A run nested in a Move step or a map entry ends by clearing
            // finact; that was its own re-scan, not this run's.
            if (action.Code() == ChangeVariableAction::kCode || action.Code() == ObjectManipAction::kCode)
                m.finact = rescan;
        }
        m.leftoveractions = queue;
    }

    // The events held back belong to the map they were scanned on.
    if (g.Level.CurrentMapPath != context.mapPath) {
        m.finact = false;
        return;
    }
    if (m.eventinuse) StoreRunContext(g, context);
    if (m.finact) {
        m.finact = false;
        host.ScanAgain(context.TriggerIsEnter, context.TriggerX, context.TriggerY, context.leftoverevents);
    }
}

}  // namespace mv
