/*
 * A tap opens the merchant's menu only when PlayerClose agrees.
 */
#include "game/trade/merchant.h"

#include "game/ui/ui_factory.h"

namespace quorrin {

void Merchant::Clicked() {
    if (!PlayerClose()) return SayComeCloser();
    UiFactory::MerchantChoice();
}

}  // namespace quorrin
