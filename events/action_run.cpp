#include "events/action_run.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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
        // The name as the WAV chooser kept it, blanks included: it names the
        // very file chosen (SoundEffectNameOf). The sound flag is not looked at.
        host.PlaySound(a.soundName);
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

void InsertPendingRun(GameState& g, std::size_t at, PendingRun run) {
    std::vector<PendingRun>& runs = g.Message.pendingRuns;
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(std::min(at, runs.size())), std::move(run));
}

void RunActions(GameState& g, ActionHost& host, std::string_view actionList) {
    RunActions(g, host, actionList, StoredRunContext(g));
}

void RunActions(GameState& g, ActionHost& host, std::string_view actionList, const RunContext& context) {
    MessageState& m = g.Message;
    m.finact = true;
    m.MessageWaiting = false;
    const std::size_t later = m.pendingRuns.size();
    const std::uint64_t waitsBefore = m.runsThatWaited;
    const std::uint64_t game = g.InPlay.Number();

    std::string queue;
    if (!actionList.empty()) {
        // The list may be Message.leftoveractions itself, which this run and
        // the runs nested in it rewrite.
        const std::string list(actionList);
        const std::vector<std::string_view> elements = SplitSkippingEmpty(list, kActionSeparator);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const std::string_view element = elements[i];
            if (m.eventinuse) {
                queue += kActionSeparator;
                queue += element;
                continue;
            }
            if (i + 1 == elements.size()) host.BeforeLastAction();
            const EventAction action = EventAction::Parse(element);
            const bool rescan = m.finact;
            if (RunOne(g, host, action.Data(), action.Code()) == Continue::EndRun) return;
            // The action ended the game the run belongs to (a death): nothing
            // of the run goes on in the game or intro after it.
            if (!g.InPlay.StillInPlay(game)) return;
            // A run nested in a Move step or a map entry ends by clearing
            // finact; that was its own re-scan, not this run's.
            if (action.Code() == ChangeVariableAction::kCode || action.Code() == ObjectManipAction::kCode)
                m.finact = rescan;
        }
    }

    // A run nested in this one began the wait and holds Message's queue and
    // context; this run must neither replace them nor re-scan now.
    const bool behindAnother = m.eventinuse && m.runsThatWaited != waitsBefore;
    if (!actionList.empty() && !behindAnother) m.leftoveractions = queue;
    // The events held back belong to the map they were scanned on.
    const bool mapLeft = !OnTheMapOf(g, context);
    if (behindAnother) {
        m.finact = false;
        // Under what the runs nested in it left, which goes on first: the
        // rest of a map entered meanwhile (a Change Variable of "&Current
        // Level"), its entry's runs and whatever they wait for, through any
        // further change of level. The rest of this run then goes on on the
        // map it finds, with no re-scan when that is another map.
        if (!mapLeft || !queue.empty())
            InsertPendingRun(g, later, PendingRun{PendingRun::Kind::Run, std::move(queue), context, {}});
        return;
    }
    if (mapLeft) {
        m.finact = false;
        return;
    }
    if (m.eventinuse) {
        StoreRunContext(g, context);
        ++m.runsThatWaited;
    }
    if (m.finact) {
        m.finact = false;
        host.ScanAgain(context.TriggerIsEnter, context.TriggerX, context.TriggerY, context.leftoverevents);
    }
}

}  // namespace mv
