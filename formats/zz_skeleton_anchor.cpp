namespace mv { int skeleton_anchor = 0; }
