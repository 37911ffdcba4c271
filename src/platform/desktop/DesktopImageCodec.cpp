/*
 * Turns GIF, PNG and JPEG bytes into RGBA pixels and pictures into PNG bytes, all in memory and
 * with no state kept between calls. DecodeGif walks the records in order and composes the image
 * blocks on one canvas; finishBlock ends each block, lets showFrame copy the canvas into a frame
 * when there is a delay, and then applies the disposal. DecodePng and DecodePngOrJpeg share
 * DecodeWith and differ in the format test and the loader they pass. Sizes are held against the
 * caller's limits before the pixels are decoded, and failures come back as text in the Result.
 */
#include "platform/desktop/DesktopImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tw::platform::desktop {

namespace {

// A read position over the caller's bytes. at never passes bytes.size(), so the subtraction in
// ReadFromMemory cannot wrap.
struct Source {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* source = static_cast<Source*>(gif->UserData);
  // Near the end fewer bytes than wanted are handed over, which giflib takes as a read error: with
  // 10 bytes, at 8 and 5 wanted, n is 2. A negative request counts as 0.
  size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), source->bytes.size() - source->at);
  std::memcpy(out, source->bytes.data() + source->at, n);
  source->at += n;
  return static_cast<int>(n);
}

// Lets unique_ptr close the GIF on each early return of DecodeGif; an error while closing is
// ignored.
struct GifClose {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// What a graphic control block asks of the one rendering block after it. The defaults mean no
// disposal, no delay and, since colour indexes start at 0, no transparent colour at -1.
struct Control {
  int disposal = 0;
  int delayCentiseconds = 0;
  int transparent = -1;
};

Control ReadControl(const GifByteType* data) {
  // data[0] is the block length (4), then packed fields, delay (little-endian), transparent index.
  Control c;
  if (!data || data[0] < 4) return c;
  // Disposal sits in bits 2 to 4 and the transparency flag in bit 0: packed fields of 0x09 give
  // disposal 2 and a valid transparent index. Delay bytes 0x2C 0x01 give 300 hundredths, or 3
  // seconds.
  c.disposal = (data[1] >> 2) & 7;
  c.delayCentiseconds = data[2] | data[3] << 8;
  if (data[1] & 1) c.transparent = data[4];
  return c;
}

std::string GifError(GifFileType* gif, const char* what) {
  const char* text = GifErrorString(gif ? gif->Error : 0);
  return std::string(what) + ": " + (text ? text : "damaged GIF");
}

}  // namespace

Result<std::vector<AnimationFrame>> DesktopImageCodec::DecodeGif(std::span<const uint8_t> bytes,
                                                                 const GifLimits& limits) const {
  // Declared before gif, so that it is still there when gif is closed; giflib holds a pointer to
  // it.
  Source source{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifClose> gif(DGifOpen(&source, ReadFromMemory, &error));
  if (!gif) return Fail(std::string("not a GIF: ") + (GifErrorString(error) ?: "unknown"));
  const int width = gif->SWidth, height = gif->SHeight;
  if (width <= 0 || height <= 0 || width > limits.maxSide || height > limits.maxSide)
    return Fail("GIF size out of bounds: " + std::to_string(width) + "x" + std::to_string(height));
  // Widened before the multiplication, so that the product is not computed in int.
  const uint64_t framePixels = static_cast<uint64_t>(width) * height;

  std::vector<uint32_t> canvas(framePixels, 0);
  // The canvas as it was before the current block, filled only for disposal 3; empty means there
  // is nothing to restore.
  std::vector<uint32_t> previous;
  std::vector<GifByteType> line;
  std::vector<AnimationFrame> frames;
  // A frame is shown for its last block's delay. Blocks with no delay between them (no graphic
  // control block, or a delay of 0) are drawn at once, one over the other, into one frame.
  bool pending = false;
  // Kept apart from the frame count because blocks without a delay cost decoding work yet add no
  // frame.
  uint64_t blockPixels = 0;  // what the image blocks have cost so far
  Control control;
  // The end of a graphic rendering block over `area` of the screen: the frame is shown when the
  // block asks for a delay, then the block's disposal applies.
  auto showFrame = [&](float delay) -> std::optional<std::string> {
    if (static_cast<int>(frames.size()) >= limits.maxFrames)
      return "GIF has more than " + std::to_string(limits.maxFrames) + " frames";
    // Counts the frame about to be added: at 100x100 with a limit of 1000000 pixels, the 100th
    // frame fits and the 101st fails. The canvas is then copied, since later blocks go on drawing
    // over it.
    if ((frames.size() + 1) * framePixels > limits.maxTotalPixels) return "GIF too large";
    frames.push_back({Picture{width, height, canvas}, delay});
    pending = false;
    return std::nullopt;
  };
  auto finishBlock = [&](int left, int top, int w, int h) -> std::optional<std::string> {
    // Set before showFrame, which clears it again; it stays set when the block has no delay, so
    // the drawing goes into a later frame or into the one added after the loop.
    pending = true;
    if (control.delayCentiseconds > 0)
      if (auto failed = showFrame(static_cast<float>(control.delayCentiseconds) / 100.0f))
        return failed;
    // Disposal 2 clears the block's rectangle to transparent, clipped to the screen. It must
    // follow showFrame, or the frame would be stored with the block already erased.
    if (control.disposal == 2) {
      for (int y = std::max(0, top); y < std::min(height, top + h); ++y)
        for (int x = std::max(0, left); x < std::min(width, left + w); ++x)
          canvas[static_cast<size_t>(y) * width + x] = 0;
    } else if (control.disposal == 3 && !previous.empty()) {
      canvas.swap(previous);
    }
    previous.clear();
    // A control block holds for one rendering block; without the reset its delay and disposal
    // would reach the next one as well.
    control = Control{};
    return std::nullopt;
  };
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
      return Fail(GifError(gif.get(), "truncated GIF"));
    if (record == TERMINATE_RECORD_TYPE) break;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* data = nullptr;
      if (DGifGetExtension(gif.get(), &code, &data) == GIF_ERROR)
        return Fail(GifError(gif.get(), "truncated GIF"));
      // The values are taken out here because reading the next sub-block overwrites the buffer
      // that data points into.
      std::optional<std::array<int, 4>> textArea;
      if (code == GRAPHICS_EXT_FUNC_CODE) control = ReadControl(data);
      // Plain text is a rendering block of its own: it takes the graphic control block before it
      // and its delay shows the frame, though its text is not drawn.
      if (code == PLAINTEXT_EXT_FUNC_CODE && data && data[0] >= 8)
        textArea = {{data[1] | data[2] << 8, data[3] | data[4] << 8, data[5] | data[6] << 8,
                     data[7] | data[8] << 8}};
      // The remaining sub-blocks of any extension, known or not, have to be read before giflib can
      // find the next record.
      while (data) {
        if (DGifGetExtensionNext(gif.get(), &data) == GIF_ERROR)
          return Fail(GifError(gif.get(), "truncated GIF"));
      }
      if (textArea) {
        if (control.disposal == 3) previous = canvas;
        if (auto failed =
                finishBlock((*textArea)[0], (*textArea)[1], (*textArea)[2], (*textArea)[3]))
          return Fail(*failed);
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return Fail(GifError(gif.get(), "truncated GIF"));
    const GifImageDesc& desc = gif->Image;
    if (desc.Width < 0 || desc.Height < 0 || desc.Width > limits.maxSide ||
        desc.Height > limits.maxSide)
      return Fail("GIF frame size out of bounds");
    // Added up before the block is decoded, so a file of many large blocks stops at the limit
    // before the work is done.
    blockPixels += static_cast<uint64_t>(desc.Width) * desc.Height;
    if (blockPixels > limits.maxTotalPixels) return Fail("GIF too large");
    // A block's own colour table takes precedence over the one for the whole screen.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map) return Fail("GIF frame without colours");

    // Saved before the first row is drawn; finishBlock swaps it back in.
    if (control.disposal == 3) previous = canvas;
    if (desc.Width == 0 || desc.Height == 0) {
      // An empty image draws nothing, but its data must still be passed over.
      int codeSize = 0;
      GifByteType* block = nullptr;
      if (DGifGetCode(gif.get(), &codeSize, &block) == GIF_ERROR)
        return Fail(GifError(gif.get(), "truncated GIF"));
      while (block)
        if (DGifGetCodeNext(gif.get(), &block) == GIF_ERROR)
          return Fail(GifError(gif.get(), "truncated GIF"));
    } else {
      line.resize(static_cast<size_t>(desc.Width));
      auto drawRow = [&](int row) {
        // Blocks may reach beyond the screen: rows and pixels outside it are skipped, not treated
        // as an error.
        int y = desc.Top + row;
        if (y < 0 || y >= height) return;
        for (int x = 0; x < desc.Width; ++x) {
          int cx = desc.Left + x;
          int index = line[static_cast<size_t>(x)];
          // An index beyond the colour table leaves the pixel below as it was.
          if (cx < 0 || cx >= width || index == control.transparent || index >= map->ColorCount)
            continue;
          const GifColorType& c = map->Colors[index];
          // Red is in the lowest byte and alpha in the highest, always opaque: red 255, green 128,
          // blue 0 becomes 0xFF0080FF.
          canvas[static_cast<size_t>(y) * width + cx] =
              c.Red | c.Green << 8 | c.Blue << 16 | 0xFF000000u;
        }
      };
      auto readRow = [&](int row) {
        // Rows come from one compressed stream, so a row off the screen must be read even though
        // drawRow drops it.
        if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) return false;
        drawRow(row);
        return true;
      };
      if (desc.Interlace) {
        // Interlaced rows arrive in four passes: for a height of 10 these are 0 and 8, then 4,
        // then 2 and 6, then the odd rows. Each is drawn at its final place.
        static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
          for (int row = kStart[pass]; row < desc.Height; row += kStep[pass])
            if (!readRow(row)) return Fail(GifError(gif.get(), "truncated GIF"));
      } else {
        for (int row = 0; row < desc.Height; ++row)
          if (!readRow(row)) return Fail(GifError(gif.get(), "truncated GIF"));
      }
    }
    if (auto failed = finishBlock(desc.Left, desc.Top, desc.Width, desc.Height))
      return Fail(*failed);
  }
  // What was drawn after the last delay is the last frame, shown without one.
  if (pending)
    if (auto failed = showFrame(0.0f)) return Fail(*failed);
  if (frames.empty()) return Fail("GIF has no frame");
  return frames;
}

Result<std::vector<uint8_t>> DesktopImageCodec::EncodePng(const Picture& picture) const {
  // The surface below reads width times height pixels straight from the vector, so the vector must
  // hold exactly that many.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height)
    return Fail("no picture to encode");
  // The surface borrows the picture's pixels without copying them; the const_cast is there for
  // SDL's signature, and saving only reads them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(picture.rgba.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return Fail(SDL_GetError());
  std::vector<uint8_t> out;
  // A stream with its own callbacks, because the PNG's size is not known beforehand and the vector
  // can grow. The lambdas capture nothing, as SDL takes plain function pointers, so the vector
  // travels in data1.
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(surface);
    return Fail("no memory");
  }
  rw->hidden.unknown.data1 = &out;
  rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
    auto* buffer = static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1);
    const auto* p = static_cast<const uint8_t*>(data);
    buffer->insert(buffer->end(), p, p + size * count);
    return count;
  };
  rw->seek = [](SDL_RWops* ops, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(
        static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1)->size());
  };
  rw->close = [](SDL_RWops* ops) -> int {
    SDL_FreeRW(ops);
    return 0;
  };
  // The 1 has SDL_image close the stream, which runs the close callback above and frees rw;
  // freeing it here again would be a double free.
  int rc = IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (rc != 0 || out.empty()) return Fail(std::string("PNG encoding failed: ") + IMG_GetError());
  return out;
}

namespace {

// The caller makes sure that at + count lies within the bytes. The bytes 0x01 0x02 give 258.
uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
  return value;
}

// Width and height as a PNG's header chunk or a JPEG's frame header gives them; none when the
// bytes end first or hold no such header.
std::optional<std::pair<uint32_t, uint32_t>> ClaimedSize(std::span<const uint8_t> bytes) {
  // The 24 bytes are the signature (8), the chunk's length (4) and name (4), then width at 16 and
  // height at 20.
  if (bytes.size() >= 24 && bytes[0] == 0x89 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0)
    return std::pair{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  // JPEG: the segments up to the first frame header (SOF0 to SOF15 but DHT, JPG and DAC).
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // segments without a length
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // the scan before any frame
    // The length counts its own two bytes but not the marker, hence the step of 2 + length: a
    // segment at 2 with length 16 is followed by one at 20. A value below 2 is impossible and ends
    // the search.
    const uint32_t length = BigEndian(bytes, at + 2, 2);
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // After marker and length come one byte of precision, the height at 5 and the width at 7, so
      // the pair is read in reverse order and needs 9 bytes from the marker on.
      if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
      return std::pair{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    }
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

// Decodes what `load` reads from the bytes into RGBA pixels, within `maxSide`.
template <class Load>
Result<Picture> DecodeWith(std::span<const uint8_t> bytes, int maxSide, const char* format,
                           bool (*is)(SDL_RWops*), Load load) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return Fail(SDL_GetError());
  if (!is(rw)) {
    SDL_RWclose(rw);
    return Fail(std::string("not a ") + format);
  }
  // The size the header claims, before decoding: a few bytes may claim gigabytes of pixels.
  const auto claimed = ClaimedSize(bytes);
  if (!claimed) {
    SDL_RWclose(rw);
    return Fail(std::string("damaged ") + format + ": no size in its header");
  }
  // Compared as unsigned, since a PNG header can claim more than an int holds.
  if (claimed->first == 0 || claimed->second == 0 ||
      claimed->first > static_cast<uint32_t>(maxSide) ||
      claimed->second > static_cast<uint32_t>(maxSide)) {
    SDL_RWclose(rw);
    return Fail(std::string(format) + " size out of bounds");
  }
  SDL_Surface* loaded = load(rw);
  // The loader leaves the stream open, so it is closed here, before the result is tested, for
  // success and failure alike.
  SDL_RWclose(rw);
  if (!loaded) return Fail(std::string("damaged ") + format + ": " + IMG_GetError());
  // The header's claim is not taken as proof: the size the decoder produced is tested too.
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > maxSide || loaded->h > maxSide) {
    SDL_FreeSurface(loaded);
    return Fail(std::string(format) + " size out of bounds");
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return Fail(SDL_GetError());
  Picture picture{rgba->w, rgba->h, std::vector<uint32_t>(static_cast<size_t>(rgba->w) * rgba->h)};
  // Copied row by row because SDL may pad rows, which makes pitch larger than width times 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(picture.rgba.data() + static_cast<size_t>(y) * rgba->w,
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4);
  SDL_FreeSurface(rgba);
  return picture;
}

bool IsPng(SDL_RWops* rw) { return IMG_isPNG(rw) != 0; }
bool IsJpeg(SDL_RWops* rw) { return IMG_isJPG(rw) != 0; }
bool IsPngOrJpeg(SDL_RWops* rw) { return IsPng(rw) || IsJpeg(rw); }

}  // namespace

Result<Picture> DesktopImageCodec::DecodePng(std::span<const uint8_t> bytes, int maxSide) const {
  return DecodeWith(bytes, maxSide, "PNG", IsPng, [](SDL_RWops* rw) { return IMG_LoadPNG_RW(rw); });
}

Result<Picture> DesktopImageCodec::DecodePngOrJpeg(std::span<const uint8_t> bytes,
                                                   int maxSide) const {
  // The test that accepted the bytes does not say which format it found, so the loader asks again.
  return DecodeWith(bytes, maxSide, "PNG or JPEG", IsPngOrJpeg, [](SDL_RWops* rw) {
    return IMG_isPNG(rw) ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  });
}

}  // namespace tw::platform::desktop
