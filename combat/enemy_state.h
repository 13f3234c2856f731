#pragma once
// The enemy of the battle being fought: the battle window's public enemy
// fields, as its set-up fills them from the enemy's record. Numbers stay the
// texts the record holds until a rule changes them.
#include <cstdint>
#include <string>

#include "formats/game_value.h"

namespace mv {

struct EnemyState {
    GameValue ehp, ethp, emp, etmp, eattack, edefence, eweap, earmour, espeed, eagility;
    GameValue exppoints, egold, ehealmp, emppotions, ehppotions, ehppotionpower;
    GameValue emppotionpower, espellpower, ehealpower, erestorepower;
    float erestoremp = 0;
    GameValue ename, etype, ehealname, espells, earticles;
    std::string erestorename;
    bool ehealer = false;
    bool esword = false;
    bool earrow = false;
    bool efists = false;
    int16_t erestorer = 0;  // -1 when the enemy has a restore skill
};

}  // namespace mv
