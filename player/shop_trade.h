#pragma once
// The trading commands of a shop over the player's state: buying the quoted
// article, selling and repairing the selected own good.
#include <optional>
#include <string>
#include <string_view>

#include "state/game_state.h"

namespace mv {

// What a command leaves in the keeper's comment box: nothing to change, or
// the new text (empty to clear it).
using CommentChange = std::optional<std::string>;

// Buys the quoted article (its raw text, as QuotedArticle holds it) while it
// is an article of `stock`, the shop that is open: the price leaves the
// gold, equipment joins the carried equipment at full durability, an item
// the carried items and a skill the learned skills. Not enough gold: "You
// need $N more gold!" and nothing changes; a skill already known is not
// sold again.
CommentChange BuyArticle(PlayerState& p, std::string_view stock, std::string_view quotedArticle);

// Sells the first carried piece (or else the first learned skill) whose
// line is `selectedOwnGood`, for `sellQuote` (a quote below 0 pays nothing).
CommentChange SellOwnGood(PlayerState& p, std::string_view selectedOwnGood, double sellQuote);

// Repairs the first carried piece whose line is `selectedOwnGood` to its
// maximum durability for `repairQuote`, when something is to be repaired
// and the gold suffices; otherwise nothing changes.
CommentChange RepairOwnGood(PlayerState& p, std::string_view selectedOwnGood, double repairQuote);

}  // namespace mv
