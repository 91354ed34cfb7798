-- The sample game's scripts, version 2 (downloaded as a patch).
local info = GameInfo()
GameLog("scripts v2 loaded; code v" .. info.codeVersion .. ", device level " .. info.deviceLevel)

Game = {}
function Game.Start() GameLog("scripts v2: the game starts") end
function Game.Finish() GameLog("scripts v2: the game asks to quit") end
