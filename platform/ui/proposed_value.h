#pragma once
// Boxes that propose a value: a price worked out for the article picked, a
// default figure, the cell a click on the map chose.
class QLineEdit;

namespace mv::platform {

// Marks `box` as one that proposes values: while its text is the program's
// proposal (not typed into since it was set), the box selects it whenever it
// takes the focus, by a click, the Tab key or the program, so that typing
// replaces the proposal instead of adding to it ("500" and "100" typed gave
// "500100"). Text the author typed is left alone: a click places the caret.
void ProposesValues(QLineEdit* box);

}  // namespace mv::platform
