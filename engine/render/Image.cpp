/*
 * Loads, caches, edits and saves pictures held as RGBA pixels with the bottom row first. A load
 * from a path reads the whole file, then looks for the same path and bytes in a shared cache, then
 * tries libpng for the plain layout, then stb_image; a success from either decoder is offered to
 * the cache. Decoders work on storage of their own and the image takes the result only at the end,
 * so a failed load changes nothing. Row bands share their owner's pixels, so operations that would
 * replace the whole picture are refused on them.
 */
#include "engine/render/Image.h"

#include <png.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bytes.clear();
  uint8_t chunk[1 << 16];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  // A read of zero bytes means either the end of the file or an error; only ferror tells them
  // apart.
  const bool ok = !std::ferror(file);
  std::fclose(file);
  // stb_image takes the length as an int, so the callers' casts rely on this limit.
  return ok && bytes.size() <= static_cast<size_t>(INT32_MAX);
}

// Pictures decoded from files, each kept with the exact bytes it came from: a file that
// changed on disk never matches and is decoded again. Levels load the same pictures over
// and over; the most recently used are kept, up to kMaxBytes of pixels and file bytes.
class DecodedFiles {
 public:
  static DecodedFiles& Get() {
    static DecodedFiles cache;
    return cache;
  }
  bool Find(const std::string& path, const std::vector<uint8_t>& bytes, Image& out) {
    // Held through the comparison and the copy, because another thread's Keep could otherwise
    // evict the entry in the middle of either.
    std::lock_guard lock(m_Mutex);
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
      if (it->path == path && it->bytes == bytes) {
        out = it->image;
        // Moves the entry to the front by relinking its node, so no pixels are copied. The list
        // thus stays ordered by last use, which the eviction in Keep relies on.
        m_Entries.splice(m_Entries.begin(), m_Entries, it);
        return true;
      }
    return false;
  }
  void Keep(const std::string& path, std::vector<uint8_t> bytes, const Image& image) {
    // Taken before `bytes` is moved into the entry, and stored with it so that removal subtracts
    // exactly what was added.
    const size_t size = bytes.size() + image.GetPixels().size_bytes();
    if (size > kMaxBytes) return;
    std::lock_guard lock(m_Mutex);
    // A path has at most one entry: the one for the file's earlier contents goes first, and its
    // size leaves the total before room is measured.
    std::erase_if(m_Entries, [&](const Entry& e) {
      if (e.path != path) return false;
      m_Bytes -= e.size;
      return true;
    });
    // Drops the least recently used entries until the new one fits. This always succeeds, since a
    // picture larger than the whole budget was turned away above.
    while (!m_Entries.empty() && m_Bytes + size > kMaxBytes) {
      m_Bytes -= m_Entries.back().size;
      m_Entries.pop_back();
    }
    m_Entries.push_front({path, std::move(bytes), image, size});
    m_Bytes += size;
  }

 private:
  // 4 MiB in all. A 512 x 512 picture takes 1 MiB of it for pixels; a 1024 x 1024 one needs the
  // full 4 MiB before its file bytes are added, so it is never kept.
  static constexpr size_t kMaxBytes = size_t{4} << 20;
  struct Entry {
    std::string path;
    std::vector<uint8_t> bytes;
    Image image;
    size_t size;
  };
  std::mutex m_Mutex;
  std::list<Entry> m_Entries;
  size_t m_Bytes = 0;
};

bool ValidSize(int width, int height) {
  return width >= 0 && height >= 0 && width <= Image::kMaxSide && height <= Image::kMaxSide;
}

// 8-bit RGBA without interlacing, as the game's own pictures are: those are decoded with
// libpng, whose inflate takes half the time stb_image's does (a level's zone picture
// 1.3 -> 0.6 ms), to the same pixels. Anything else, and anything libpng finds fault with,
// is left to stb_image, which decides about it as it always has.
bool PlainRgba8(const std::vector<uint8_t>& bytes) {
  // 29 bytes, so the last one read below, the interlace method at offset 28, is inside the buffer.
  // Width and height fill offsets 16 to 23, which puts bit depth at 24 and colour type at 25.
  constexpr size_t kHeaderEnd = 8 + 8 + 13;  // signature, IHDR's length and type, its fields
  return bytes.size() >= kHeaderEnd && png_sig_cmp(bytes.data(), 0, 8) == 0 &&
         std::memcmp(bytes.data() + 12, "IHDR", 4) == 0 && bytes[24] == 8 && bytes[25] == PNG_COLOR_TYPE_RGBA &&
         bytes[28] == PNG_INTERLACE_NONE;
}

struct MemoryReader {
  const std::vector<uint8_t>* bytes;
  size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // Compares with what is left instead of adding to `at`, so a huge count cannot wrap around.
  // png_error does not return, so the copy never runs past the buffer.
  if (count > reader->bytes->size() - reader->at) png_error(png, "unexpected end of data");
  std::memcpy(out, reader->bytes->data() + reader->at, count);
  reader->at += count;
}

// libpng requires that an error handler never returns; this one jumps to the setjmp in
// ReadPlainRgba8. The message is dropped because stb_image tries the file next and its failure is
// the one logged.
[[noreturn]] void StopReading(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}  // stb_image reads past the same things

// Everything that changes after setjmp lives in the caller, so a failure unwinds nothing.
bool ReadPlainRgba8(png_structp png, png_infop info, MemoryReader& reader, std::vector<Color32>& pixels,
                    std::vector<png_bytep>& rows, int& width, int& height) {
  // An error in any libpng call below lands here a second time with a nonzero value. The jump
  // skips destructors, which is why the vectors belong to DecodePlainRgba8 and are freed there as
  // usual.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  // Checked again from libpng's own parse, because the rows below have room for exactly four bytes
  // per pixel and any other layout would not match them.
  if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGBA ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
    return false;
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || w > static_cast<png_uint_32>(Image::kMaxSide) || h > static_cast<png_uint_32>(Image::kMaxSide))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  pixels.resize(static_cast<size_t>(w) * h);
  rows.resize(h);
  // With h = 4, file row 0 is written to pixel row 3 and file row 3 to pixel row 0, so the flip
  // costs no second pass.
  for (png_uint_32 y = 0; y < h; ++y)  // the file's top row is our last
    rows[y] = reinterpret_cast<png_bytep>(pixels.data() + static_cast<size_t>(h - 1 - y) * w);
  png_read_image(png, rows.data());
  // Reads on to the end of the file; an error raised here also fails the decode, and the finished
  // pixels are discarded.
  png_read_end(png, nullptr);
  return true;
}

bool DecodePlainRgba8(const std::vector<uint8_t>& bytes, std::vector<Color32>& pixels, int& width, int& height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopReading, IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  MemoryReader reader{&bytes, 0};
  std::vector<png_bytep> rows;
  const bool ok = info && ReadPlainRgba8(png, info, reader, pixels, rows, width, height);
  // Reached after success and after a jump alike, since both come back as a plain return value.
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return ok;
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// PNG rows run top to bottom; ours bottom to top.
// PNG rows run top down and ours bottom up: the encoder starts at our last row and steps
// back one row at a time, so no flipped copy of the whole picture is made.
const void* TopRow(const Image& image) { return image.Row(image.Height() - 1); }
// Negative so that the encoder walks backwards through memory: a picture 100 pixels wide gives
// -400 bytes.
int TopDownStride(const Image& image) { return -image.Width() * static_cast<int>(sizeof(Color32)); }

}  // namespace

// A refused size leaves the new image empty, 0 x 0.
Image::Image(int width, int height, Color32 fill) { Resize(width, height, fill); }

// A band of a band points straight at the image owning the pixels, never at the intermediate band,
// which may therefore go away first. Width and height stay those of the whole picture, so
// coordinates mean the same in both. Rows are clamped to the parent's: asking for 10 to 30 from a
// band of 20 to 40 gives 20 to 30, and a reversed range gives an empty band.
Image Image::RowBand(Image& whole, int rowBegin, int rowEnd) {
  Image band;
  Image& owner = whole.m_Whole ? *whole.m_Whole : whole;
  band.m_Whole = &owner;
  band.m_Width = whole.m_Width;
  band.m_Height = whole.m_Height;
  band.m_RowBegin = std::clamp(rowBegin, whole.m_RowBegin, whole.m_RowEnd);
  band.m_RowEnd = std::clamp(rowEnd, band.m_RowBegin, whole.m_RowEnd);
  return band;
}

// True means the caller must stop at once. A band's own m_Pixels is empty, so resizing or loading
// there would never reach the owner's pixels.
bool Image::RefuseOnBand(const char* what) const {
  if (!m_Whole) return false;
  Log::Error(std::string("Image: ") + what + " refused on a row band; the image is unchanged");
  return true;
}

// Sizes are compared first, which guarantees the second range is as long as the first. Bands
// compare by the whole picture, whatever rows they cover.
bool Image::operator==(const Image& o) const {
  return m_Width == o.m_Width && m_Height == o.m_Height &&
         std::equal(GetPixels().begin(), GetPixels().end(), o.GetPixels().begin());
}

bool Image::Resize(int width, int height, Color32 fill) {
  if (RefuseOnBand("Resize")) return false;
  if (!ValidSize(width, height)) {
    Log::Error("Image: refused size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  m_Width = width;
  m_Height = height;
  m_RowBegin = 0;
  m_RowEnd = height;
  m_Pixels.assign(static_cast<size_t>(width) * height, fill);
  return true;
}

Color32 Image::GetPixel(int x, int y) const {
  // Besides having no pixel to return, an empty image would give std::clamp an upper bound of -1
  // below its lower bound of 0, which is undefined.
  if (Empty()) return {};
  x = std::clamp(x, 0, m_Width - 1);
  y = std::clamp(y, 0, m_Height - 1);
  return Row(y)[x];
}

void Image::SetPixel(int x, int y, Color32 c) {
  if (Empty()) return;
  x = std::clamp(x, 0, m_Width - 1);
  y = std::clamp(y, 0, m_Height - 1);
  // Tested after clamping to the whole picture, not to the band: on a band of rows 20 to 40, y =
  // -5 becomes row 0 and is dropped instead of painting row 20.
  if (y < m_RowBegin || y >= m_RowEnd) return;
  Row(y)[x] = c;
}

bool Image::SetPixels(std::span<const Color32> pixels) {
  if (RefuseOnBand("SetPixels")) return false;
  if (pixels.size() != m_Pixels.size()) {
    Log::Error("Image::SetPixels: got " + std::to_string(pixels.size()) + " pixels for a " + std::to_string(m_Width) +
               "x" + std::to_string(m_Height) + " image");
    return false;
  }
  std::copy(pixels.begin(), pixels.end(), m_Pixels.begin());
  return true;
}

void Image::Fill(Color32 c) {
  if (m_RowEnd > m_RowBegin) std::fill(Row(m_RowBegin), Row(m_RowEnd - 1) + m_Width, c);
}

// Takes ownership of `data`, which comes from stb_image, and frees it on every path. Null means
// the decode failed.
bool Image::AdoptDecoded(unsigned char* data, int width, int height, const std::string& what) {
  if (RefuseOnBand("loading")) {
    if (data) stbi_image_free(data);
    return false;
  }
  if (!data) {
    Log::Error("Image: cannot decode " + what + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return false;
  }
  // ValidSize accepts zero sides, as Resize may make an empty image, but a decoded picture must
  // have pixels.
  if (width <= 0 || height <= 0 || !ValidSize(width, height)) {
    stbi_image_free(data);
    Log::Error("Image: " + what + " has unsupported size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  m_Width = width;
  m_Height = height;
  m_RowBegin = 0;
  m_RowEnd = height;
  m_Pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(Row(height - 1 - y), data + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
  stbi_image_free(data);
  return true;
}

bool Image::LoadPng(const std::string& path) {
  if (RefuseOnBand("loading")) return false;
  int w = 0, h = 0, channels = 0;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes) || bytes.empty()) {
    // Unreadable: the decoder says why, as it always has.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    return AdoptDecoded(data, w, h, "'" + path + "'");
  }
  // A hit copies the whole cached image over this one, size and row range included.
  if (DecodedFiles::Get().Find(path, bytes, *this)) return true;
  if (PlainRgba8(bytes)) {
    // Decoded into a local vector, so when libpng gives up halfway this image is untouched and
    // stb_image starts afresh below.
    std::vector<Color32> pixels;
    int width = 0, height = 0;
    if (DecodePlainRgba8(bytes, pixels, width, height)) {
      m_Width = width;
      m_Height = height;
      m_RowBegin = 0;
      m_RowEnd = height;
      m_Pixels = std::move(pixels);
      DecodedFiles::Get().Keep(path, std::move(bytes), *this);
      return true;
    }
  }
  // The final 4 asks for RGBA whatever the file holds; `channels` only receives the file's own
  // count.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!AdoptDecoded(data, w, h, "'" + path + "'")) return false;
  DecodedFiles::Get().Keep(path, std::move(bytes), *this);
  return true;
}

// Goes straight to stb_image, without the cache or libpng. A band is refused only in AdoptDecoded,
// after the decode.
bool Image::LoadPngFromMemory(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    Log::Error("Image: cannot decode an empty or oversized buffer");
    return false;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  return AdoptDecoded(data, w, h, "PNG data in memory");
}

std::vector<uint8_t> Image::EncodePng() const {
  std::vector<uint8_t> out;
  if (Empty()) {
    Log::Error("Image: cannot encode an empty image as PNG");
    return out;
  }
  if (!stbi_write_png_to_func(AppendBytes, &out, m_Width, m_Height, 4, TopRow(*this), TopDownStride(*this))) {
    Log::Error("Image: PNG encoding failed");
    // Drops any partial output, so an empty result reliably means failure.
    out.clear();
  }
  return out;
}

bool Image::SavePng(const std::string& path) const {
  if (Empty()) {
    Log::Error("Image: cannot save an empty image to '" + path + "'");
    return false;
  }
  // Written a row at a time, so saving a full-screen picture holds no copy of it.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    Log::Error("Image: cannot write '" + path + "'");
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok) {
    // `png`, `info` and `file` are set before this point and not changed after it, so they still
    // hold their values when a libpng error jumps back here.
    if (setjmp(png_jmpbuf(png))) {
      ok = false;
    } else {
      png_init_io(png, file);
      png_set_IHDR(png, info, static_cast<png_uint_32>(m_Width), static_cast<png_uint_32>(m_Height), 8,
                   PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_write_info(png, info);
      for (int y = m_Height - 1; y >= 0; --y) png_write_row(png, reinterpret_cast<png_const_bytep>(Row(y)));
      png_write_end(png, nullptr);
    }
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // fclose comes first in the expression so the file is closed even after a failure. Its result
  // counts because buffered bytes may reach the disk only now, and a full disk can show up here.
  ok = (std::fclose(file) == 0) && ok;
  if (!ok) Log::Error("Image: cannot write '" + path + "'");
  return ok;
}

}  // namespace engine
