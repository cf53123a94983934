#pragma once
// What every group of the MDF-e model shares: the kinds of its values and its lists, and the one list
// several groups hold, the seals.
//
// Kinds: text is std::string, integer int, quantity and version double, money Currency (exact, four
// decimals) and date-time TDateTime (0 is "no date"); an enumeration starts at its first value unless
// its field says otherwise. Every group holds its single sub-groups by value and its repeated groups
// in an owning list (TNFeLista): nothing is shared and nothing is created late, so freeing the
// manifest frees the whole tree, and clearing a list frees its items with their own lists. Lists are
// named after the group with the suffix Collection, their items with CollectionItem, and are filled
// through Add (or New, the same). The model checks nothing: the writer, the readers and the
// business-rule check validate and format.

#include "fiscal/common/dfe/NFeLista.h"

#include <string>

namespace mdfe {

// A seal: of the manifest (lacres), of the road modal (lacRodo), of a transport unit (lacUnidTransp)
// or of a cargo unit (lacUnidCarga); each of the four is a list of its own.
class TlacresCollectionItem {
public:
    bool operator==(const TlacresCollectionItem&) const = default;
    std::string nLacre;
};
using TlacresCollection = TNFeLista<TlacresCollectionItem>;

}  // namespace mdfe
