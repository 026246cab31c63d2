#pragma once
// What the results of a search were found with. Each search keeps, beside its results, a short
// digest of every group of its inputs: the products, the standards, the box type, the board, the
// search values and the pallet and container loading. Comparing them with the digests of the task
// as it is now names the groups changed since, so that results that no longer answer their task
// can be marked as out of date until the search runs again.

#include "model/Models.h"

#include <QStringList>

namespace Quorvik {

// The groups, by the keys the project file and ChangedSearchInputs use.
inline constexpr const char *SearchInputProducts = "products";
inline constexpr const char *SearchInputStandards = "standards";
inline constexpr const char *SearchInputBoxType = "boxType";
inline constexpr const char *SearchInputCardboard = "cardboard";
inline constexpr const char *SearchInputSearchValues = "searchValues";
inline constexpr const char *SearchInputTransport = "transport";

// The inputs of the standard search for the task as it is now: all products, the standards, the
// box type, the board, the standard parameters.
TSearchInputs StandardSearchInputs(const TQuorvikSession &Session);
// The inputs of the random search: the products of the source box's group, the box type, the
// board, the random parameters and the layer patterns of the task.
TSearchInputs RandomSearchInputs(const TQuorvikSession &Session);

// The keys of the groups whose digest in Stored differs from Current's, in the order of Stored.
// Nothing when Stored is empty: results stored without their inputs are taken as they are.
QStringList ChangedSearchInputs(const TSearchInputs &Stored, const TSearchInputs &Current);
// The groups changed since the standard results were found, and since the improved result was;
// nothing while there are no such results.
QStringList ChangedStandardSearchInputs(const TQuorvikSession &Session);
QStringList ChangedRandomSearchInputs(const TQuorvikSession &Session);

} // namespace Quorvik
