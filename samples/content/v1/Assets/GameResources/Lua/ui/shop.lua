local Shop = {}
function Shop.Price(item) return 10 end
return Shop
