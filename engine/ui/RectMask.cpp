// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/RectMask.h"

namespace engine {

void RectMask::Describe(TypeInfo<RectMask>& type) {
    type.Field("padding", &RectMask::padding);
}

}  // namespace engine
