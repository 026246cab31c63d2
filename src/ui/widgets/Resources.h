#pragma once
// The pictures the program carries (step icons, header background, splash) are compiled into the
// ui library as Qt resources; a static library needs them registered once, before the first use.

namespace Quorvik {

// Registers the program's resources; safe to call more than once. Call it first thing in main().
void InitQuorvikResources();

} // namespace Quorvik
