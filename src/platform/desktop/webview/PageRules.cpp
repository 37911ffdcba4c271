/*
 * Decides what the view may open and what it hands to the layout engine. CheckAddress sorts an
 * address into network or local file and holds local files to the data folder and, for links, to
 * the asking page's folder. PageMarkup turns a fetched body into markup: it refuses binary data,
 * repairs the UTF-8, wraps plain text, and measures the nesting before the engine sees it.
 * CheckPictureSize reads a picture's sides from its header. The functions share no state and
 * report a refusal as a failed result with its reason.
 */
#include "platform/desktop/webview/PageRules.h"

#include <litehtml/url.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace tw::platform::desktop::webview {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed: tolower is undefined for the negative values that bytes
  // from 0x80 up have where char is signed.
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "%20" and the like back to bytes; a malformed escape or an encoded NUL or slash fails.
Result<std::string> PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Two digits must follow, so "%2" at the end fails. "%20" gives 2 * 16 + 0 = 32, a blank.
    // Decoding is done once: "%2541" becomes "%41" and stays so.
    if (i + 2 >= text.size()) return Fail("a broken escape");
    const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return Fail("a broken escape");
    const char c = static_cast<char>(hi * 16 + lo);
    // A decoded slash would add a step to the path that the address did not show, and a NUL would
    // end the name early in system calls.
    if (c == '\0' || c == '/') return Fail("an escaped NUL or slash");
    out.push_back(c);
    i += 2;
  }
  return out;
}

// True when `inner` is `folder` or lies below it; both absolute and without "..".
bool Inside(const std::filesystem::path& inner, const std::filesystem::path& folder) {
  // Compares whole path parts, not characters, so "/data/pages2" is not inside "/data/pages". A
  // folder written with a slash at its end has an empty last part, which the second test lets
  // pass.
  auto [f, i] = std::mismatch(folder.begin(), folder.end(), inner.begin(), inner.end());
  return f == folder.end() || (std::next(f) == folder.end() && f->empty());
}

// The real place of a file: symbolic links followed as far as they exist.
std::filesystem::path RealPath(const std::filesystem::path& path) {
  std::error_code ec;
  auto real = std::filesystem::weakly_canonical(path, ec);
  // If the file system gives an error, "." and ".." are still taken out by text alone, as Inside
  // needs.
  return ec ? path.lexically_normal() : real;
}

bool ValidUtf8At(std::string_view s, size_t i, size_t& length) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return (length = 1), true;
  // The lead byte tells how many bytes follow: 0xE2 asks for two. 0x80 to 0xC1 and those above
  // 0xF4 cannot begin a character. `length` is set only on success.
  const int extra = c >= 0xF0 && c <= 0xF4  ? 3
                    : c >= 0xE0 && c < 0xF0 ? 2
                    : c >= 0xC2 && c < 0xE0 ? 1
                                            : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
  for (int k = 1; k <= extra; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
  length = static_cast<size_t>(extra) + 1;
  return true;
}

std::string ValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t length = 1;
    if (ValidUtf8At(s, i, length)) {
      out.append(s.substr(i, length));
      i += length;
    } else {
      out += "\xEF\xBF\xBD";  // the replacement character
      // Moves on by one byte only, so what follows a broken lead byte is kept: 0xC3 and then "("
      // gives the replacement character and "(".
      ++i;
    }
  }
  return out;
}

// Elements that never have content.
constexpr std::array<std::string_view, 14> kVoid = {"area",  "base",   "br",    "col",  "embed",
                                                    "hr",    "img",    "input", "link", "meta",
                                                    "param", "source", "track", "wbr"};
// Elements that the next one of their kind closes, so that a run of them does not nest.
constexpr std::array<std::string_view, 14> kSelfClosing = {
    "p",      "li",       "dt",    "dd",    "tr",    "td", "th",
    "option", "optgroup", "thead", "tbody", "tfoot", "rt", "rp"};
// Elements whose content is text up to their own end tag.
constexpr std::array<std::string_view, 5> kRawText = {"script", "style", "textarea", "title",
                                                      "xmp"};

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::ranges::find(list, name) != list.end();
}

}  // namespace

std::string ResolveAddress(std::string_view base, std::string_view reference) {
  std::string ref(reference);
  // Blanks around an address in markup are not part of it.
  ref.erase(0, ref.find_first_not_of(" \t\r\n"));
  // For a reference of blanks only the search gives npos, and npos + 1 wraps to 0, so the string
  // ends up empty.
  ref.erase(ref.find_last_not_of(" \t\r\n") + 1);
  if (base.empty()) return ref;
  return litehtml::resolve(litehtml::url(std::string(base)), litehtml::url(ref)).string();
}

Result<PageAddress> CheckAddress(std::string_view url, std::string_view from,
                                 const std::filesystem::path& dataRoot) {
  PageAddress address;
  std::string text(url);
  if (auto hash = text.find('#'); hash != std::string::npos) {
    address.fragment = text.substr(hash + 1);
    text.erase(hash);
  }
  const auto colon = text.find(':');
  const std::string scheme = colon == std::string::npos ? "" : Lower(text.substr(0, colon));
  address.url = text;
  if (scheme == "https" || scheme == "http") {
    address.kind = PageAddress::Kind::Network;
    return address;
  }
  // An address without a scheme is refused here too, so a relative one must go through
  // ResolveAddress first.
  if (scheme != "file") return Fail("the address " + text + " is not one the browser opens");
  // "file:/path", as resolving a relative address writes it, is "file:///path".
  std::string rest = text.substr(5);
  if (rest.rfind("//", 0) == 0)
    rest.erase(0, 2);
  else if (rest.empty() || rest[0] != '/')
    return Fail("the file address " + text + " has no path");
  // "file://localhost/path" and "file:///path" name the same local file; no other host does.
  if (rest.rfind("localhost/", 0) == 0) rest.erase(0, 9);
  if (rest.empty() || rest[0] != '/') return Fail("the file address " + text + " names a host");
  // The query is cut before decoding, so an escaped "?" stays part of the file's name.
  if (auto query = rest.find('?'); query != std::string::npos) rest.erase(query);
  auto decoded = PercentDecode(rest);
  if (!decoded) return Fail("the file address " + text + " has " + decoded.error());
  // Links and ".." are resolved after decoding and before the folder tests below, so a file is
  // judged by where it really lies.
  const std::filesystem::path file = RealPath(std::filesystem::path(*decoded));
  address.kind = PageAddress::Kind::File;
  address.file = file;

  if (!from.empty()) {
    // The inner call has an empty `from`, so it goes no deeper. The asking page must itself pass
    // as a local file.
    auto source = CheckAddress(from, {}, dataRoot);
    if (!source || source->kind != PageAddress::Kind::File)
      return Fail("a page from the network may not open the local file " + text);
    if (!Inside(file, source->file.parent_path()))
      return Fail("a local page may open files of its own folder only, not " + text);
  }
  // An empty data root allows no local file at all. This test holds for the app's own requests as
  // well as for links.
  if (dataRoot.empty() || !Inside(file, RealPath(std::filesystem::absolute(dataRoot))))
    return Fail("the local file " + text + " lies outside the app's data folder");
  return address;
}

// Scans the tags with a stack of open names and returns its greatest height; `elements`, which may
// be null, gets the number of start tags. A div holding two p without end tags gives depth 2 and 3
// elements, as the second p replaces the first.
int NestingDepth(std::string_view html, int* elements) {
  std::vector<std::string> open;
  int deepest = 0, count = 0;
  size_t i = 0;
  while ((i = html.find('<', i)) != std::string_view::npos) {
    if (html.substr(i, 4) == "<!--") {
      const auto end = html.find("-->", i + 4);
      if (end == std::string_view::npos) break;
      i = end + 3;
      continue;
    }
    const auto end = html.find('>', i + 1);
    if (end == std::string_view::npos) break;
    std::string_view tag = html.substr(i + 1, end - i - 1);
    i = end + 1;
    const bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.remove_prefix(1);
    size_t n = 0;
    while (n < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[n])) || tag[n] == '-'))
      ++n;
    if (n == 0) continue;  // "<!DOCTYPE>", "<?xml>", a lone "<"
    const std::string name = Lower(tag.substr(0, n));
    if (closing) {
      auto it = std::find(open.rbegin(), open.rend(), name);
      // Closes the nearest open element of that name and those left open inside it. An end tag
      // that matches nothing is ignored. std::next(it).base() is the forward iterator to the
      // element `it` refers to.
      if (it != open.rend()) open.erase(std::next(it).base(), open.end());
      continue;
    }
    ++count;
    if (OneOf(kVoid, name) || tag.ends_with('/')) continue;
    if (OneOf(kRawText, name)) {
      // A "<" in a script or style is no tag, so the scan jumps to the end tag. The element was
      // counted but not pushed, and adds no depth.
      size_t close = i;
      while ((close = html.find("</", close)) != std::string_view::npos &&
             Lower(html.substr(close + 2, name.size())) != name)
        close += 2;
      if (close == std::string_view::npos) break;
      i = close;
      continue;
    }
    if (OneOf(kSelfClosing, name)) {
      // The next one of the kind closes the last, and does not nest in it.
      auto it = std::find(open.rbegin(), open.rend(), name);
      if (it != open.rend()) open.erase(std::next(it).base(), open.end());
    }
    open.push_back(name);
    deepest = std::max(deepest, static_cast<int>(open.size()));
  }
  if (elements) *elements = count;
  return deepest;
}

namespace {

// Checks no bounds: the caller makes sure that `bytes` bytes, at most 4, lie at `at`. The bytes 01
// 02 give 258.
uint32_t BigEndian(std::string_view b, size_t at, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(b[at + i]);
  return value;
}

// The first number after `name="` (or `name='`) in the root element of an SVG; -1 when none.
double SvgLength(std::string_view root, std::string_view name) {
  for (size_t at = root.find(name); at != std::string_view::npos; at = root.find(name, at + 1)) {
    const size_t q = at + name.size();
    // Passes over names that only end in the wanted one, such as "stroke-width" for "width".
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(root[at - 1])) || root[at - 1] == '-'))
      continue;
    if (q + 1 >= root.size() || root[q] != '=' || (root[q + 1] != '"' && root[q + 1] != '\''))
      continue;
    // atof stops at the first character that is no part of a number, so "120px" gives 120.
    return std::atof(std::string(root.substr(q + 2, 32)).c_str());
  }
  return -1;
}

// The layout engine reads the weights 600 and 700 as normal: they are written as bold before it
// sees them. (The weights 100 to 500 are normal or near it, and 800 and 900 it reads well.)
void SpellOutBoldWeights(std::string& markup) {
  constexpr std::string_view kProperty = "font-weight";
  for (size_t at = markup.find(kProperty); at != std::string::npos;
       at = markup.find(kProperty, at + 1)) {
    size_t i = at + kProperty.size();
    while (i < markup.size() && markup[i] == ' ') ++i;
    if (i >= markup.size() || markup[i] != ':') continue;
    ++i;
    while (i < markup.size() && markup[i] == ' ') ++i;
    const std::string_view value = std::string_view(markup).substr(i, 4);
    // The fourth character is checked so that "6000" is left alone. The replacement is longer and
    // may move the string's buffer, so the view is made anew in each round and `at` is an index.
    if ((value.starts_with("600") || value.starts_with("700")) &&
        (value.size() == 3 || !std::isdigit(static_cast<unsigned char>(value[3]))))
      markup.replace(i, 3, "bold");
  }
}

}  // namespace

Status CheckPictureSize(std::string_view b) {
  int64_t w = 0, h = 0;
  if (b.size() >= 24 && b.substr(1, 3) == "PNG") {
    w = BigEndian(b, 16, 4);
    h = BigEndian(b, 20, 4);
  } else if (b.size() >= 10 && b.substr(0, 3) == "GIF") {
    // GIF stores the low byte first: 0x40 0x01 is 64 + 256 = 320.
    w = static_cast<unsigned char>(b[6]) | static_cast<unsigned char>(b[7]) << 8;
    h = static_cast<unsigned char>(b[8]) | static_cast<unsigned char>(b[9]) << 8;
  } else if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF &&
             static_cast<unsigned char>(b[1]) == 0xD8) {
    // JPEG: walk the segments to the frame header, which holds the size.
    for (size_t at = 2; at + 9 < b.size();) {
      if (static_cast<unsigned char>(b[at]) != 0xFF) break;
      const unsigned marker = static_cast<unsigned char>(b[at + 1]);
      // The markers 0xC4, 0xC8 and 0xCC lie in this range but are no frame headers. In a frame
      // header the height comes before the width.
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
        h = BigEndian(b, at + 5, 2);
        w = BigEndian(b, at + 7, 2);
        break;
      }
      // The stored length counts its own two bytes but not the marker's: a segment at 2 with
      // length 16 is followed by one at 20.
      at += 2 + BigEndian(b, at + 2, 2);
    }
  } else if (const auto svg = b.substr(0, 4096).find("<svg"); svg != std::string_view::npos) {
    const auto end = b.find('>', svg);
    const std::string_view root = b.substr(svg, end == std::string_view::npos ? 4096 : end - svg);
    w = static_cast<int64_t>(SvgLength(root, "width"));
    h = static_cast<int64_t>(SvgLength(root, "height"));
  }
  // A side of exactly the limit passes. A format not recognised above keeps 0 x 0 and passes too;
  // the decoder then decides.
  if (w > kMaxPictureSide || h > kMaxPictureSide)
    return Fail("the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels, larger than a page may show");
  return {};
}

Result<std::string> PageMarkup(std::string_view body) {
  const std::string_view head = body.substr(0, 4096);
  int controls = 0;
  // Bytes from 0x80 up are not counted, so text in other scripts passes. One control character in
  // the first 4096 bytes is enough to refuse the body.
  for (unsigned char c : head)
    if (c == 0 || (c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f')) ++controls;
  if (controls > 0) return Fail("the reply is binary data, not a page");
  std::string text = ValidUtf8(body);
  // Blanks and the bytes of a UTF-8 byte order mark are skipped. Text that then does not begin
  // with "<" is shown as it is, and an empty body becomes an empty page.
  const auto first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first == std::string::npos || text[first] != '<')
    return "<html><body><pre>" + EscapeText(text) + "</pre></body></html>";
  int elements = 0;
  const int depth = NestingDepth(text, &elements);
  if (depth > kMaxNestingDepth)
    return Fail("the page nests " + std::to_string(depth) + " elements deep, more than " +
                std::to_string(kMaxNestingDepth));
  if (elements > kMaxElements)
    return Fail("the page has " + std::to_string(elements) + " elements, more than " +
                std::to_string(kMaxElements));
  SpellOutBoldWeights(text);
  return text;
}

// Each character is looked at once, so the "&" of an escape just written is not escaped again.
// Quotes are left alone: the result fits between tags, not inside an attribute.
std::string EscapeText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace tw::platform::desktop::webview
