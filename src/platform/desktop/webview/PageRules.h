// What the desktop browser may open and what it will parse. Addresses: a page from the network
// may lead only to the network (https; plain http is refused by the HTTP client); a page the app
// wrote into its data folder may also lead to files in its own folder; only the app itself opens
// a file page, and only inside the data folder. Bodies: binary data is no page, text that is not
// markup is shown as plain text, and markup nested deeper than a browser can lay out in good
// time is refused. Any thread may call these.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace tw::platform::desktop::webview {

// Deeper markup is refused: layout time grows much faster than the depth.
inline constexpr int kMaxNestingDepth = 256;
// More elements than this are refused: laying out 20,000 takes the best part of a second, during
// which the app draws no frame.
inline constexpr int kMaxElements = 20000;

struct PageAddress {
  enum class Kind { Network, File };
  Kind kind = Kind::Network;
  std::string url;             // the absolute address, without its fragment
  std::string fragment;        // after "#", empty when none
  std::filesystem::path file;  // Kind::File: the file, made absolute
};

// `reference` resolved against `base` (an absolute address, or empty).
[[nodiscard]] std::string ResolveAddress(std::string_view base, std::string_view reference);

// Whether `url` may be opened by the page at `from` (empty: by the app itself).
[[nodiscard]] Result<PageAddress> CheckAddress(std::string_view url, std::string_view from,
                                               const std::filesystem::path& dataRoot);

// The markup to lay out for a fetched body: `body` itself (with invalid UTF-8 replaced), plain text
// wrapped for display, or an error for binary data and for markup too deep or too large.
[[nodiscard]] Result<std::string> PageMarkup(std::string_view body);

// `text` made safe as the content of an element (not of an attribute): <, > and & escaped.
[[nodiscard]] std::string EscapeText(std::string_view text);

// A picture may be at most this many pixels wide and high, whatever its file size: a small file
// can describe a picture that fills all memory once decoded.
inline constexpr int kMaxPictureSide = 8192;

// Fails for a PNG, GIF, JPEG or SVG whose stated size is larger than kMaxPictureSide either way.
// Other bytes pass: the decoder judges them.
[[nodiscard]] Status CheckPictureSize(std::string_view bytes);

// The deepest nesting of elements that `html` opens, as the parser will build it (elements that
// close themselves, or that the next sibling closes, do not add to it).
[[nodiscard]] int NestingDepth(std::string_view html, int* elements = nullptr);

}  // namespace tw::platform::desktop::webview
