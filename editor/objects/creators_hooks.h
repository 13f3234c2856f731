#pragma once
// How the level editor's Tools menu reaches the creators window, which is
// built above the editor: the creators window registers its page opener
// here when it is connected. Until a page is registered, its menu entry is a
// stand-in that says the page is not there yet.
#include <functional>

class QWidget;

namespace mv {

enum class CreatorsPage { Equipment, Skills, Items };

struct CreatorsHooks {
    std::function<QWidget*()> window;                   // the creators window
    std::function<bool(CreatorsPage)> openPage;         // false: no such page yet
};

CreatorsHooks& Creators();

}  // namespace mv
