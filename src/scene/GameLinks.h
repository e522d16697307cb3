// The links between the game's parts, checked once where the game scene is put together: every port a
// lower part asks of a higher one, and every single object the parts reach through `Instance`. A link
// that does not resolve is one error line ("Link not resolved: <where>: <what>") and an entry in
// util::MissingObjects(), which the tests read; nothing is looked for again at play time.
#pragma once

namespace orrivex::scene {

// Checks the links of the scene that is current; `development` adds the debug tools' port. Returns
// how many did not resolve.
int CheckGameLinks(bool development);

} // namespace orrivex::scene
