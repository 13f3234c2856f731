#pragma once
// The menu bar of a window whose letter keys run its commands.
class QMenuBar;

namespace mv::platform {

// The menus of `bar` take the keys only while one of them is open. The bar
// itself never holds the keyboard: a menu closed with Escape, or one whose
// entry has run, leaves no title highlighted for the next key to open or
// run, and the keys go back to the control that had them. A letter typed in
// an open menu (without Alt or Ctrl) closes it and goes on to that control,
// where the window's command of that letter runs as if no menu had been
// open. Applies to the menus the bar holds when it is called.
void MakeCommandKeyMenuBar(QMenuBar* bar);

}  // namespace mv::platform
