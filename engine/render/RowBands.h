#pragma once
// Splits a picture's rows into bands drawn side by side on the shared JobPool: each band
// by one thread, into its own row band of the picture (Image::RowBand), so the threads
// never write the same pixel. Drawing code that takes its coverage from each pixel's own
// position gives the same bytes whatever the band heights and the thread count.
#include <algorithm>

#include "engine/render/Image.h"
#include "engine/render/JobPool.h"

namespace engine {

class RowBands {
 public:
  // Bands of `bandRows` rows each, the last one shorter; 0 picks the height for the shared
  // pool: one band on a single thread, else a few per thread so a busy band (a panel full
  // of text, a cloud of chips) does not hold the others up.
  explicit RowBands(int height, int bandRows = 0) : m_Height(std::max(height, 0)) {
    if (bandRows <= 0) {
      const int threads = JobPool::Shared().ThreadCount();
      bandRows = threads <= 1 ? m_Height : (m_Height + threads * kBandsPerThread - 1) / (threads * kBandsPerThread);
    }
    m_Rows = std::max(bandRows, 1);
    m_Count = (m_Height + m_Rows - 1) / m_Rows;
  }

  int Count() const { return m_Count; }
  int Begin(int index) const { return index * m_Rows; }
  int End(int index) const { return std::min(m_Height, (index + 1) * m_Rows); }

  // fn(Image& band, int index) for every band of `whole`, on the shared pool.
  template <class Fn>
  void Draw(Image& whole, Fn&& fn) const {
    JobPool::Shared().ParallelFor(m_Count, [&](int i) {
      Image band = Image::RowBand(whole, Begin(i), End(i));
      fn(band, i);
    });
  }

 private:
  static constexpr int kBandsPerThread = 4;
  int m_Height = 0, m_Rows = 1, m_Count = 0;
};

}  // namespace engine
