// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The page around the game (page/pre.js): what the C++ side asks of it and reads from it.
namespace WebPage {

// The page was hidden (another tab, the phone's home screen) since the last call.
bool TakeHidden();
// The browser's back button (or a phone's back gesture) presses since the last call: the page
// keeps a history entry of its own, so that back stays on the page.
int TakeBack();
// Writes the saved data (/data) out to the browser's lasting storage; calls while one write
// runs are folded into one more write after it. TakeStorageReport says what became of it.
void SyncStorage();
// What the write-outs since the last call came to: Failed when the last one failed (with the
// browser's reason), Worked when it worked, None when none ended.
enum class StorageReport { None, Worked, Failed };
StorageReport TakeStorageReport(std::string& reason);
// Why the saved data could not be read from the browser's storage into /data ("" once it has
// been). The page reads it before the game starts; after a failure each call asks again.
std::string StorageReadProblem();
// Offers `bytes` as a download named `fileName` of type `mimeType`.
void Download(const std::string& fileName, const std::string& mimeType,
              const std::vector<std::uint8_t>& bytes);
// Opens `url` in a new tab, with no access back to this page.
bool OpenUrl(const std::string& url);
// The first language the browser prefers ("ru-RU"), or "".
std::string Language();
// A query parameter of the page's address ("?script=..."), or "".
std::string Parameter(const std::string& name);
// Tells the page a message: `kind` and a JSON text (a mark of the start, a script's end, a
// touch for the test's driver to send).
void Post(const std::string& kind, const std::string& json);
// The size of the page's canvas in CSS pixels.
void CanvasSize(int& width, int& height);
// The browser's safe-area insets (env(safe-area-inset-*)), in CSS pixels.
struct Insets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
};
Insets SafeArea();

}  // namespace WebPage

}  // namespace engine
