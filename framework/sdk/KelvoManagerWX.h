#pragma once
// Placeholder of a partner's mini-game platform manager; no behaviour in this build.
namespace QXGame {

class KelvoManagerWX {};

}  // namespace QXGame
