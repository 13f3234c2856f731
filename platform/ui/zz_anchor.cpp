namespace mv { int ui_anchor = 0; }
