/*
 * Maps shop rows to store product ids and back through one small table, with `FindProduct` serving
 * both directions. Texts pass through unchanged, and `GetLocalizedText` does not call its
 * callback.
 */
#include "framework/core/global_config.h"

#include <algorithm>
#include <array>

namespace Kestrune::GlobalConfig {
namespace {

struct Product {
    int shopId;
    std::string_view productId;
};

constexpr Product kFallback{2, PurchaseID_Coin10000};
constexpr std::array kProducts{
    Product{1, PuchaseID_NOAD_Plus}, kFallback,
    Product{3, PurchaseID_Coin5000}, Product{4, PurchaseID_Coin1000},
    Product{5, PurchaseID_NOAD},
};

// `field` picks the member to compare. Row 9 is not in the table, so the search ends at
// `kFallback` and `GetPurchaseID(9)` gives "coin_10000".
template <class Value>
const Product& FindProduct(Value Product::*field, Value value) {
    const auto found = std::ranges::find(kProducts, value, field);
    return found == kProducts.end() ? kFallback : *found;
}

}  // namespace

std::string GetText(std::string_view str, bool /*needTranslation*/) {
    return std::string(str);
}

void GetLocalizedText(std::string_view /*str*/, const std::function<void(const std::string&)>& /*callback*/) {
}

std::string GetPurchaseID(int id) {
    return std::string(FindProduct(&Product::shopId, id).productId);
}

int GetShopID(std::string_view id) {
    return FindProduct(&Product::productId, id).shopId;
}

}  // namespace Kestrune::GlobalConfig
