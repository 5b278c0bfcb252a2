// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebPage.h"

#include <emscripten.h>

namespace engine {

namespace {

// clang-format off
EM_JS(int, spot_take_hidden, (), { return Module.spotTakeHidden ? Module.spotTakeHidden() : 0; });
// A page without this hook counts as having no presses.
EM_JS(int, spot_take_back, (), { return Module.spotTakeBack ? Module.spotTakeBack() : 0; });
EM_JS(void, spot_sync_storage, (), { if (Module.spotSync) Module.spotSync(); });
// Gives 0 for nothing to report, 1 for success and 2 for failure, the numbers TakeStorageReport
// tests. With 0 the buffer is not written at all. stringToUTF8 cuts a long reason to fit `size`,
// its ending zero included.
EM_JS(int, spot_take_storage_report, (char* out, int size), {
    const r = Module.spotTakeStorageReport ? Module.spotTakeStorageReport() : null;
    if (!r) return 0;
    stringToUTF8(r.reason || '', out, size);
    return r.ok ? 1 : 2;
});
EM_JS(void, spot_storage_read_problem, (char* out, int size), {
    stringToUTF8(Module.spotStorageReadProblem ? Module.spotStorageReadProblem() : '', out, size);
});
// The slice copies the bytes out of the program's memory, so the caller's vector may go as soon as
// this returns. The object URL is kept for ten seconds because the browser may still be reading it
// after the click.
EM_JS(void, spot_download, (const char* name, const char* type, const std::uint8_t* data, int size), {
    const bytes = HEAPU8.slice(data, data + size);
    const blob = new Blob([bytes], ({type: UTF8ToString(type)}));
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
});
EM_JS(int, spot_open_url, (const char* url), {
    return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0;
});
// Falls back from the list of preferred languages to the single one, then to an empty text.
EM_JS(void, spot_language, (char* out, int size), {
    const l = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    stringToUTF8(l, out, size);
});
// A parameter that is absent and one that is present but empty both come out as "", so the caller
// cannot tell them apart.
EM_JS(void, spot_parameter, (const char* name, char* out, int size), {
    const v = new URLSearchParams(location.search).get(UTF8ToString(name));
    stringToUTF8(v === null ? '' : v, out, size);
});
// Both texts become JavaScript strings before the call, so the page may keep them after the C++
// ones are gone.
EM_JS(void, spot_post, (const char* kind, const char* json), {
    if (Module.spotPost) Module.spotPost(UTF8ToString(kind), UTF8ToString(json));
});
// HEAP32 is indexed in four-byte units, hence the shift: address 1024 is index 256. The browser's
// size may be a fraction, so 411.6 becomes 412.
EM_JS(void, spot_canvas_size, (int* w, int* h), {
    const r = Module.canvas.getBoundingClientRect();
    HEAP32[w >> 2] = Math.round(r.width);
    HEAP32[h >> 2] = Math.round(r.height);
});
// The safe-area insets the browser gives the page (env(safe-area-inset-*): a notch, rounded
// corners, a home bar), read from the padding of an invisible element made for it.
EM_JS(void, spot_safe_area, (float* out), {
    let probe = Module.spotSafeAreaProbe;
    if (!probe) {
        // Script cannot read env() directly, so the browser works it out as padding and the
        // computed style gives it back in pixels. The element is made once and kept in Module;
        // later calls only read it, and get the insets of that moment.
        probe = document.createElement('div');
        // Padding is written top, right, bottom, left, while the results are stored left, top,
        // right, bottom.
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
            'pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
            'env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
        Module.spotSafeAreaProbe = probe;
    }
    const s = getComputedStyle(probe);
    const px = (v) => { const n = parseFloat(v); return isFinite(n) && n > 0 ? n : 0; };
    HEAPF32[(out >> 2) + 0] = px(s.paddingLeft);
    HEAPF32[(out >> 2) + 1] = px(s.paddingTop);
    HEAPF32[(out >> 2) + 2] = px(s.paddingRight);
    HEAPF32[(out >> 2) + 3] = px(s.paddingBottom);
});
// clang-format on

constexpr int kTextSize = 2048;

}  // namespace

bool WebPage::TakeHidden() {
    return spot_take_hidden() != 0;
}

int WebPage::TakeBack() {
    return spot_take_back();
}

void WebPage::SyncStorage() {
    spot_sync_storage();
}

WebPage::StorageReport WebPage::TakeStorageReport(std::string& reason) {
    // Zeroed because nothing is written when there is no report; `reason` then becomes empty
    // instead of keeping an older text.
    char text[kTextSize] = {};
    const int report = spot_take_storage_report(text, kTextSize);
    reason = text;
    return report == 1   ? StorageReport::Worked
           : report == 2 ? StorageReport::Failed
                         : StorageReport::None;
}

std::string WebPage::StorageReadProblem() {
    char text[kTextSize] = {};
    spot_storage_read_problem(text, kTextSize);
    return text;
}

void WebPage::Download(const std::string& fileName, const std::string& mimeType,
                       const std::vector<std::uint8_t>& bytes) {
    // The pointer and length are used up within this call, and an empty vector makes an empty
    // file.
    spot_download(fileName.c_str(), mimeType.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

bool WebPage::OpenUrl(const std::string& url) {
    return spot_open_url(url.c_str()) != 0;
}

std::string WebPage::Language() {
    char text[kTextSize] = {};
    spot_language(text, kTextSize);
    return text;
}

std::string WebPage::Parameter(const std::string& name) {
    char text[kTextSize] = {};
    spot_parameter(name.c_str(), text, kTextSize);
    return text;
}

void WebPage::Post(const std::string& kind, const std::string& json) {
    spot_post(kind.c_str(), json.c_str());
}

void WebPage::CanvasSize(int& width, int& height) {
    spot_canvas_size(&width, &height);
}

WebPage::Insets WebPage::SafeArea() {
    // The order of these four is shared with the script above and with the fields of Insets;
    // change all three together.
    float v[4] = {};
    spot_safe_area(v);
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
