#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

using namespace engine;

namespace {

Image Gradient(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetPixel(x, y,
                   {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 30), static_cast<uint8_t>(x + y),
                    static_cast<uint8_t>(255 - x)});
  return img;
}

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

}  // namespace

TEST(RenderImage, PixelAccessClampsToTheEdges) {
  Image img = Gradient(4, 3);
  EXPECT_EQ(img.GetPixel(-5, 1), img.GetPixel(0, 1));
  EXPECT_EQ(img.GetPixel(9, 9), img.GetPixel(3, 2));
  img.SetPixel(10, -10, {1, 2, 3, 4});
  EXPECT_EQ(img.GetPixel(3, 0), (Color32{1, 2, 3, 4}));
  // Row 0 is the bottom row: index y * width + x.
  EXPECT_EQ(img.GetPixels()[2 * 4 + 1], img.GetPixel(1, 2));
  Image empty;
  EXPECT_EQ(empty.GetPixel(0, 0), Color32{});
  empty.SetPixel(0, 0, {9, 9, 9, 9});  // nothing to write, nothing breaks
}

TEST(RenderImage, SetPixelsRejectsTheWrongCountAndKeepsThePixels) {
  Image img = Gradient(4, 3);
  const Image before = img;
  LogCapture log;
  std::vector<Color32> tooFew(5);
  EXPECT_FALSE(img.SetPixels(tooFew));
  EXPECT_TRUE(log.Contains("SetPixels", LogLevel::Error));
  EXPECT_EQ(img, before);
  std::vector<Color32> right(12, Color32{7, 7, 7, 7});
  EXPECT_TRUE(img.SetPixels(right));
  EXPECT_EQ(img.GetPixel(2, 2), (Color32{7, 7, 7, 7}));
}

TEST(RenderImage, RefusesAbsurdSizes) {
  LogCapture log;
  Image img(2, 2, {1, 1, 1, 1});
  EXPECT_FALSE(img.Resize(-1, 5));
  EXPECT_FALSE(img.Resize(Image::kMaxSide + 1, 1));
  EXPECT_EQ(img.Width(), 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(RenderImage, PngRoundTripThroughFileAndMemory) {
  const Image img = Gradient(7, 5);
  const std::string path = TempPath("spindle_render_roundtrip.png");
  ASSERT_TRUE(img.SavePng(path));
  Image fromFile;
  ASSERT_TRUE(fromFile.LoadPng(path));
  EXPECT_EQ(fromFile, img);
  std::remove(path.c_str());

  const std::vector<uint8_t> bytes = img.EncodePng();
  ASSERT_FALSE(bytes.empty());
  Image fromMemory;
  ASSERT_TRUE(fromMemory.LoadPngFromMemory(bytes));
  EXPECT_EQ(fromMemory, img);
}

// Files of every kind load to the pixels stb_image decodes from the same bytes, whichever
// decoder reads them: RGBA written by either encoder at sizes of one pixel, odd rows and
// many rows; grey and RGB (left to stb_image); and an RGBA file whose image data fails its
// checksum, which stb_image reads past and libpng refuses.
TEST(RenderImage, FilesLoadToThePixelsStbImageDecodes) {
  auto pattern = [](int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        img.SetPixel(x, y,
                     {static_cast<uint8_t>(x * 37 + y), static_cast<uint8_t>(y * 91), static_cast<uint8_t>(x ^ y),
                      static_cast<uint8_t>((x * 7 + y * 13) % 256)});
    return img;
  };
  auto encoded = [](const Image& img, int channels) {
    std::vector<uint8_t> top(static_cast<size_t>(img.Width()) * img.Height() * channels);
    for (int y = 0; y < img.Height(); ++y)
      for (int x = 0; x < img.Width(); ++x) {
        const Color32 c = img.GetPixel(x, img.Height() - 1 - y);
        const uint8_t v[4] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < channels; ++k) top[(static_cast<size_t>(y) * img.Width() + x) * channels + k] = v[k];
      }
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* to, void* data, int size) {
          auto* bytes = static_cast<uint8_t*>(data);
          static_cast<std::vector<uint8_t>*>(to)->insert(static_cast<std::vector<uint8_t>*>(to)->end(), bytes,
                                                          bytes + size);
        },
        &out, img.Width(), img.Height(), channels, top.data(), img.Width() * channels);
    return out;
  };
  auto badChecksum = [](std::vector<uint8_t> bytes) {
    for (size_t i = 8; i + 8 <= bytes.size();) {
      const size_t length = (size_t{bytes[i]} << 24) | (size_t{bytes[i + 1]} << 16) | (size_t{bytes[i + 2]} << 8) |
                            bytes[i + 3];
      if (std::memcmp(&bytes[i + 4], "IDAT", 4) == 0) {
        bytes[i + 8 + length + 3] ^= 0x5a;
        break;
      }
      i += 12 + length;
    }
    return bytes;
  };
  const Image small = pattern(1, 1), odd = pattern(37, 5), tall = pattern(64, 300);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const Image* original;  // what RGBA files must come back as
  } cases[] = {
      {"RGBA, one pixel", small.EncodePng(), &small},
      {"RGBA, odd rows", odd.EncodePng(), &odd},
      {"RGBA, many rows", tall.EncodePng(), &tall},
      {"RGBA by the other encoder", encoded(odd, 4), &odd},
      {"grey", encoded(odd, 1), nullptr},
      {"RGB", encoded(tall, 3), nullptr},
      {"RGBA failing its checksum", badChecksum(odd.EncodePng()), &odd},
  };
  int n = 0;
  for (const auto& c : cases) {
    ASSERT_FALSE(c.bytes.empty()) << c.what;
    const std::string path = TempPath(("spindle_render_decoders_" + std::to_string(n++) + ".png").c_str());
    {
      FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_TRUE(f) << c.what;
      ASSERT_EQ(std::fwrite(c.bytes.data(), 1, c.bytes.size(), f), c.bytes.size()) << c.what;
      std::fclose(f);
    }
    Image fromFile, byStb;
    ASSERT_TRUE(byStb.LoadPngFromMemory(c.bytes)) << c.what;
    ASSERT_TRUE(fromFile.LoadPng(path)) << c.what;
    EXPECT_EQ(fromFile, byStb) << c.what;
    if (c.original) {
      EXPECT_EQ(fromFile, *c.original) << c.what;
    }
    std::remove(path.c_str());
  }
}

// A file loaded again gives the same picture, and one rewritten in place (same size, at
// once, so its time and length may not tell) or removed is read as it is now.
TEST(RenderImage, LoadingAFileAgainReadsItAsItIsNow) {
  const std::string path = TempPath("spindle_render_reload.png");
  const Image first = Gradient(5, 4);
  Image second = first;
  second.SetPixel(2, 1, {9, 8, 7, 6});
  ASSERT_TRUE(first.SavePng(path));
  for (int time = 0; time < 2; ++time) {
    Image loaded;
    ASSERT_TRUE(loaded.LoadPng(path));
    EXPECT_EQ(loaded, first) << "load " << time;
  }
  ASSERT_TRUE(second.SavePng(path));
  Image loaded;
  ASSERT_TRUE(loaded.LoadPng(path));
  EXPECT_EQ(loaded, second);
  loaded.SetPixel(0, 0, {1, 1, 1, 1});  // changing a loaded picture leaves the next load alone
  Image again;
  ASSERT_TRUE(again.LoadPng(path));
  EXPECT_EQ(again, second);
  std::remove(path.c_str());
  LogCapture log;
  Image gone = first;
  EXPECT_FALSE(gone.LoadPng(path));
  EXPECT_EQ(gone, first);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(RenderImage, PngFilesStoreTheTopRowFirst) {
  const Image img = Gradient(3, 2);
  const std::vector<uint8_t> bytes = img.EncodePng();
  int w = 0, h = 0, n = 0;
  unsigned char* raw = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  ASSERT_NE(raw, nullptr);
  // The first pixel in the file is our top-left one: x = 0, y = height - 1.
  const Color32 topLeft = img.GetPixel(0, 1);
  EXPECT_EQ(raw[0], topLeft.r);
  EXPECT_EQ(raw[1], topLeft.g);
  EXPECT_EQ(raw[3], topLeft.a);
  stbi_image_free(raw);
}

TEST(RenderImage, FailedLoadsLogAndLeaveTheImageAlone) {
  Image img = Gradient(2, 2);
  const Image before = img;
  LogCapture log;
  EXPECT_FALSE(img.LoadPng(TempPath("spindle_no_such_file.png")));
  const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(img.LoadPngFromMemory(garbage));
  EXPECT_FALSE(img.LoadPngFromMemory({}));
  EXPECT_EQ(img, before);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_FALSE(Image().SavePng(TempPath("spindle_empty.png")));
  EXPECT_TRUE(Image().EncodePng().empty());
  // A folder that is not there: the save fails, says so, and leaves no file.
  const std::string unwritable = TempPath("spindle_no_such_dir") + "/shot.png";
  EXPECT_FALSE(Gradient(4, 4).SavePng(unwritable));
  EXPECT_EQ(log.Count(LogLevel::Error), 6);
}
