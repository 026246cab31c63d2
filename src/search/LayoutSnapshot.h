#pragma once
// The layout snapshot text that every box result carries: a one-line JSON object naming how the
// box was found and which products share it, {"method":"…","productIds":"12, 7"}. Readers take
// the products of a group from it (GroupProductIds).

#include "model/Models.h"

#include <QString>
#include <vector>

namespace Quorvik {

// The methods written into the snapshot text.
inline constexpr const char *LayoutMethodGrouping = "MEROLT grouping";
inline constexpr const char *LayoutMethodUnmatched = "unmatched";
inline constexpr const char *LayoutMethodRandomSearch = "MEROLT random search";

// The pseudo result that collects the products for which no standard size fits.
inline constexpr const char *NoSuitableBoxId = "NO-SUITABLE-BOX";
// Recognised by its identifier, without regard to case. A null result is not the pseudo result.
bool IsNoSuitableBoxResult(const TBoxResult *Result);

// The snapshot text, written by formatting: no spaces, the ids text inserted as it stands.
QString LayoutSnapshotText(const QString &Method, const QString &ProductIdsText);
// Product ids in decimal, separated by ", ".
QString JoinProductIds(const std::vector<int> &Ids);

// The characters after the "productIds":" marker up to the next double quote (or the end of the
// text), unchanged; empty when the marker is absent.
QString SnapshotProductIdsText(const QString &LayoutSnapshotJson);

// The product ids of a result in the written order: the marker's text split at every ",", each
// part trimmed, the parts that are whole numbers kept. No result or no marker gives none.
std::vector<int> GroupProductIds(const TBoxResult *Result);

} // namespace Quorvik
