-- The sample game's scripts, version 1 (packaged with the application).
local info = GameInfo()
GameLog("scripts v1 loaded; code v" .. info.codeVersion .. ", device level " .. info.deviceLevel)

Game = {}
function Game.Start() GameLog("scripts v1: the game starts") end
function Game.Finish() GameLog("scripts v1: the game asks to quit") end
