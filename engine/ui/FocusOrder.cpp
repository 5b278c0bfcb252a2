// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/FocusOrder.h"

namespace engine {

void FocusOrder::Describe(TypeInfo<FocusOrder>& type) {
    type.Field("order", &FocusOrder::order);
}

}  // namespace engine
