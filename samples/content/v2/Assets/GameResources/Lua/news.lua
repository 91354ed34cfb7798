-- Added by the patch: the news screen.
News = { "Patch 2 is here" }
