#include "tests/support/tab_round.h"

#include <algorithm>
#include <map>

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "platform/ui/in_sight.h"
#include "tests/support/tab_walk.h"

namespace mv::test {

namespace {

using Places = std::map<const QWidget*, QRect>;
using Units = std::vector<QWidget*>;

QRect WindowPlace(const QWidget* w) { return {w->mapTo(w->window(), QPoint(0, 0)), w->size()}; }

// A frame: a group box, or a plain frame or area holding controls (the
// edit area of a page).
bool IsFrame(const QWidget* w) {
    return !w->isWindow() && (qobject_cast<const QGroupBox*>(w) != nullptr ||
                              w->metaObject() == &QFrame::staticMetaObject ||
                              w->metaObject() == &QWidget::staticMetaObject);
}

std::string FrameName(const QWidget* frame) {
    if (const auto* box = qobject_cast<const QGroupBox*>(frame)) return "frame \"" + box->title().toStdString() + "\"";
    if (frame->isWindow())
        return "window \"" + frame->windowTitle().toStdString() + "\" (" + frame->metaObject()->className() + ")";
    const QRect place = WindowPlace(frame);
    return std::string(frame->metaObject() == &QWidget::staticMetaObject ? "area " : "frame ") +
           (frame->objectName().isEmpty() ? std::string() : frame->objectName().toStdString() + " ") + "at (" +
           std::to_string(place.x()) + ", " + std::to_string(place.y()) + ")";
}

// What `control` is among the controls of `frame`: the outermost frame in
// `frame` that holds it, else the control itself.
QWidget* UnitIn(const QWidget* frame, QWidget* control) {
    QWidget* unit = control;
    for (QWidget* p = control->parentWidget(); p != nullptr && p != frame; p = p->parentWidget())
        if (IsFrame(p)) unit = p;
    return unit;
}

// A band of units and the stretch it spans down the frame (or across it).
struct Band {
    Units units;
    int start = 0;
    int end = 0;
};

// Cuts `units` into lines down the frame (`acrossX`: into columns across
// it), in order: a line ends where none of its units reaches further.
std::vector<Band> Bands(const Places& places, Units units, bool acrossX) {
    const auto start = [&](const QWidget* u) { return acrossX ? places.at(u).left() : places.at(u).top(); };
    const auto end = [&](const QWidget* u) {
        const QRect& r = places.at(u);
        return acrossX ? r.left() + r.width() : r.top() + r.height();
    };
    std::stable_sort(units.begin(), units.end(), [&](const QWidget* a, const QWidget* b) {
        if (start(a) != start(b)) return start(a) < start(b);
        return acrossX ? places.at(a).top() < places.at(b).top() : places.at(a).left() < places.at(b).left();
    });
    std::vector<Band> bands;
    for (QWidget* u : units) {
        if (bands.empty() || start(u) >= bands.back().end) {
            bands.push_back({{u}, start(u), end(u)});
        } else {
            bands.back().units.push_back(u);
            bands.back().end = std::max(bands.back().end, end(u));
        }
    }
    return bands;
}

Units Joined(std::vector<Band>::const_iterator from, std::vector<Band>::const_iterator to) {
    Units all;
    for (auto band = from; band != to; ++band) all.insert(all.end(), band->units.begin(), band->units.end());
    return all;
}

void Append(Units& read, const Units& more) { read.insert(read.end(), more.begin(), more.end()); }

// Line by line down the frame, each line read the same way across it
// (column by column); controls over one another by their tops, then their
// left edges.
Units ReadLines(const Places& places, const Units& units) {
    if (units.size() <= 1) return units;
    std::vector<Band> parts = Bands(places, units, false);
    if (parts.size() < 2) parts = Bands(places, units, true);
    if (parts.size() < 2) {
        Units read = units;
        std::stable_sort(read.begin(), read.end(), [&](const QWidget* a, const QWidget* b) {
            const QRect& p = places.at(a);
            const QRect& q = places.at(b);
            return p.top() != q.top() ? p.top() < q.top() : p.left() < q.left();
        });
        return read;
    }
    Units read;
    for (const Band& part : parts) Append(read, ReadLines(places, part.units));
    return read;
}

// Whether `units` are commands standing on one line: buttons, and some
// height runs through all of them.
bool CommandLine(const Places& places, const Units& units) {
    if (!std::all_of(units.begin(), units.end(),
                     [](const QWidget* u) { return qobject_cast<const QAbstractButton*>(u) != nullptr; }))
        return false;
    int top = places.at(units.front()).top();
    int bottom = places.at(units.front()).bottom();
    for (const QWidget* u : units) {
        top = std::max(top, places.at(u).top());
        bottom = std::min(bottom, places.at(u).bottom());
    }
    return top <= bottom;
}

// The lines of a block that a column cut runs through, column by column;
// a last line of commands in more than one column after them.
Units ReadBlockInColumns(const Places& places, const std::vector<Band>& lines) {
    const std::vector<Band> columns = Bands(places, Joined(lines.begin(), lines.end()), true);
    const Units& last = lines.back().units;
    const auto holds = [&last](const Band& column) {
        return std::any_of(column.units.begin(), column.units.end(),
                           [&last](QWidget* u) { return std::find(last.begin(), last.end(), u) != last.end(); });
    };
    Units read;
    if (lines.size() < 2 || !CommandLine(places, last) || std::count_if(columns.begin(), columns.end(), holds) < 2) {
        for (const Band& column : columns) Append(read, ReadLines(places, column.units));
        return read;
    }
    for (const Band& column : Bands(places, Joined(lines.begin(), lines.end() - 1), true))
        Append(read, ReadLines(places, column.units));
    Append(read, ReadLines(places, last));
    return read;
}

// Column by column: the lines that a column cut runs through together read
// as one block of columns; the other lines as ReadLines reads them.
Units ReadColumns(const Places& places, const Units& units) {
    const std::vector<Band> lines = Bands(places, units, false);
    Units read;
    for (auto first = lines.begin(); first != lines.end();) {
        auto end = first + 1;
        while (end != lines.end() && Bands(places, Joined(first, end + 1), true).size() > 1) ++end;
        if (end - first > 1) Append(read, ReadBlockInColumns(places, {first, end}));
        else Append(read, ReadLines(places, first->units));
        first = end;
    }
    return read;
}

// Whether `unit`, a frame in `frame`, is shown over controls of `frame`:
// a control that could take the focus lies out of sight under it.
bool ShownOver(const QWidget* frame, const QWidget* unit) {
    const QRect over = WindowPlace(unit);
    for (const QWidget* control : frame->findChildren<QWidget*>()) {
        if (control->window() != frame->window() || control == unit || unit->isAncestorOf(control) ||
            !platform::IsTabStop(control) || platform::InSight(control))
            continue;
        if (over.contains(control->mapTo(control->window(), platform::SightPoint(control)))) return true;
    }
    return false;
}

// Where the controls of `frame` that Tab reaches in one state or another
// stand: each control shown that takes the focus by Tab, and each option; a
// frame in it at the bounds of those it holds. A frame shown over others is
// left out.
Places LayoutOf(const QWidget* frame) {
    Places places;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (w->window() != frame->window() || !w->isVisible() || w->focusProxy() != nullptr) continue;
        const auto* option = qobject_cast<const QAbstractButton*>(w);
        const bool isOption = option != nullptr && option->isCheckable() && option->autoExclusive();
        if (!(w->focusPolicy() & Qt::TabFocus) && !isOption) continue;
        QWidget* unit = UnitIn(frame, w);
        if (unit != w && ShownOver(frame, unit)) continue;
        places[unit] |= WindowPlace(w);
    }
    return places;
}

// The reading of the units of `frame` at `places`, with the exceptions its
// caller named.
Units Reading(const QWidget* frame, const Places& places, const ReadingExceptions& exceptions) {
    Units all;
    for (const auto& [unit, place] : places) all.push_back(const_cast<QWidget*>(unit));
    Units read = exceptions.inColumns.count(frame) > 0 ? ReadColumns(places, all) : ReadLines(places, all);
    for (const auto& [moved, after] : exceptions.readAfter) {
        const auto from = std::find(read.begin(), read.end(), moved);
        if (from == read.end() || std::find(read.begin(), read.end(), after) == read.end()) continue;
        read.erase(from);
        read.insert(std::find(read.begin(), read.end(), after) + 1, const_cast<QWidget*>(moved));
    }
    return read;
}

// Checks the round through `frame`, whose stops Tab takes in the order of
// `stops` (a round that closes on itself when `cyclic`), and the frames in it.
void CheckFrame(const QWidget* frame, Units stops, bool cyclic, const ReadingExceptions& exceptions,
                std::vector<std::string>& faults) {
    if (stops.empty()) return;
    if (cyclic) {
        // Start where one unit's stops begin.
        const auto begins = [&](std::size_t i) {
            return UnitIn(frame, stops[i]) != UnitIn(frame, stops[(i + stops.size() - 1) % stops.size()]);
        };
        std::size_t first = 0;
        while (first < stops.size() && !begins(first)) ++first;
        if (first == stops.size()) {
            // All of it is one frame's round.
            QWidget* unit = UnitIn(frame, stops.front());
            if (unit != stops.front()) CheckFrame(unit, stops, true, exceptions, faults);
            return;
        }
        std::rotate(stops.begin(), stops.begin() + static_cast<std::ptrdiff_t>(first), stops.end());
    }
    Units taken;  // the units in the order Tab first reaches them
    std::map<const QWidget*, Units> stopsOf;
    const QWidget* last = nullptr;
    for (QWidget* stop : stops) {
        QWidget* unit = UnitIn(frame, stop);
        if (unit != last && stopsOf.count(unit) > 0)
            faults.push_back(FrameName(frame) + ": Tab leaves " + FrameName(unit) + " and comes back to it at " +
                             CaptionedName(stop));
        if (stopsOf.count(unit) == 0) taken.push_back(unit);
        stopsOf[unit].push_back(stop);
        last = unit;
    }
    const auto isFrame = [&](const QWidget* unit) { return unit != stopsOf[unit].front(); };
    const auto name = [&](const QWidget* unit) { return isFrame(unit) ? FrameName(unit) : CaptionedName(unit); };
    // A frame shown over others is gone through on its own: where it stands
    // among what it leaves in sight around it is no place in the reading of
    // the frame under it.
    Units tabbed;
    for (QWidget* unit : taken)
        if (!isFrame(unit) || !ShownOver(frame, unit)) tabbed.push_back(unit);
    // The reading is that of the frame's layout, whatever this state shows
    // of it.
    Places places = LayoutOf(frame);
    for (QWidget* unit : tabbed)
        if (places.count(unit) == 0)
            for (const QWidget* stop : stopsOf[unit]) places[unit] |= WindowPlace(stop);
    Units read;
    for (QWidget* unit : Reading(frame, places, exceptions))
        if (std::find(tabbed.begin(), tabbed.end(), unit) != tabbed.end()) read.push_back(unit);
    if (cyclic && !read.empty())
        std::rotate(tabbed.begin(), std::find(tabbed.begin(), tabbed.end(), read.front()), tabbed.end());
    const auto differ = std::mismatch(tabbed.begin(), tabbed.end(), read.begin());
    if (differ.first != tabbed.end()) {
        const auto at = static_cast<std::size_t>(differ.first - tabbed.begin());
        faults.push_back(FrameName(frame) + ": Tab from " + (at == 0 ? "the start" : name(tabbed[at - 1])) +
                         " goes to " + name(*differ.first) + ", where the eye goes to " + name(*differ.second));
    }
    for (QWidget* unit : taken)
        if (isFrame(unit)) CheckFrame(unit, stopsOf[unit], false, exceptions, faults);
}

}  // namespace

std::string CaptionedName(const QWidget* control) {
    const std::string kind = control->metaObject()->className();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control); button && !button->text().isEmpty())
        return kind + " \"" + button->text().toStdString() + "\"";
    // The nearest caption on its left beside its first line, or just over it.
    const QRect r = control->geometry();
    const QLabel* nearest = nullptr;
    int best = 0;
    if (const QWidget* holder = control->parentWidget()) {
        for (const QLabel* label : holder->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->isHidden() || label->text().isEmpty()) continue;
            const QRect l = label->geometry();
            int distance = -1;
            if (l.right() <= r.left() + 4 && l.center().y() >= r.top() - 4 && l.center().y() <= r.top() + 24)
                distance = r.left() - l.right();
            else if (l.bottom() <= r.top() + 4 && r.top() - l.bottom() <= 24 && l.left() < r.right() &&
                     r.left() < l.right())
                distance = r.top() - l.bottom();
            if (distance >= 0 && (nearest == nullptr || distance < best)) {
                nearest = label;
                best = distance;
            }
        }
    }
    if (nearest != nullptr) return kind + " \"" + nearest->text().toStdString() + "\"";
    const QRect place = WindowPlace(control);
    return kind + " at (" + std::to_string(place.x()) + ", " + std::to_string(place.y()) + ")";
}

std::vector<std::string> TabRoundFaults(const ReadingExceptions& exceptions) {
    const std::vector<QWidget*> round = TabStops();
    if (round.empty()) return {"Tab stops nowhere"};
    std::vector<std::string> faults;
    CheckFrame(round.front()->window(), round, true, exceptions, faults);
    return faults;
}

}  // namespace mv::test
