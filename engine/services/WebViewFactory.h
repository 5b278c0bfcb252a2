// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "engine/services/WebView.h"

namespace engine {

// Makes the platform's web views. A world offers one as a service when it can show pages.
class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    virtual std::unique_ptr<WebView> Create() = 0;
};

}  // namespace engine
