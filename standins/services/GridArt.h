// The grid promotion's metadata document and its pictures: an icon and full-screen pictures in
// three shapes for each promoted app, drawn here from plain shapes and encoded as PNG. The
// document is written on first start into DATA/content/grid/ so that a tester can edit it; a
// picture is drawn when first asked for, unless a file of that name lies in the same folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Services {

struct GridApp {
  std::string id;    // ad name and file prefix
  std::string name;  // for the reader of the document
};

// The promoted apps of the default document, in order.
[[nodiscard]] const std::vector<GridApp>& DefaultGridApps();
// The picture "<id>-icon" or "<id>-<W>x<H>" of the default document, as PNG; none for another.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> DrawGridPicture(const std::string& name);
// Writes the metadata document when it is missing. Empty on success, else why not.
[[nodiscard]] std::string WriteMissingGridPromo(const std::filesystem::path& folder);
// RGBA pixels (R first), rows top first, as a PNG file.
[[nodiscard]] std::vector<std::uint8_t> EncodePng(int width, int height,
                                                  const std::vector<std::uint8_t>& rgba);

}  // namespace Services
