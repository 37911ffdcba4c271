// The browser's own stylesheet: how each element looks before a page styles it. The layout engine
// brings none; this one covers the elements of text pages (headings, paragraphs, lists, tables,
// links, quotes, code) and hides what is never shown. Any thread may read it.
#pragma once

namespace tw::platform::desktop::webview {

[[nodiscard]] const char* MasterStyle();

}  // namespace tw::platform::desktop::webview
