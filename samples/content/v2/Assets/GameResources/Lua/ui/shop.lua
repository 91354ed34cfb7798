local Shop = {}
function Shop.Price(item) return 8 end
return Shop
