#pragma once
// What every group of the CT-e model shares: the kinds of its values and its lists, and the one list
// several groups share, the seals.
//
// Kinds: text is std::string, integer int, number double, money Currency (exact, four decimals) and
// date-time TDateTime (0 is "no date"); an enumeration starts at its first value unless its field
// says otherwise. Every group holds its sub-groups by value and its repeated groups in an owning
// list (TNFeLista): nothing is shared and nothing is created late, so freeing the document frees the
// whole tree and clearing a list frees its items with their own lists. Lists are named after the group
// with the suffix Collection, their items with CollectionItem, and are filled through New (or Add).
// The model checks nothing: the writers and readers validate and format.

#include "fiscal/common/dfe/NFeLista.h"

#include <string>

namespace cte {

// lacUnidTransp, lacUnidCarga, lacRodo and the containers' seals.
class TLacreCollectionItem {
public:
    std::string nLacre;
};
using TLacreCollection = TNFeLista<TLacreCollectionItem>;

}  // namespace cte
