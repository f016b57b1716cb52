#pragma once
// Splits a picture's rows into bands drawn side by side on the shared JobPool: each band
// by one thread, into its own row band of the picture (Image::RowBand), so the threads
// never write the same pixel. Drawing code that takes its coverage from each pixel's own
// position gives the same bytes whatever the band heights and the thread count.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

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
  // Bands of uneven heights: band i starts at starts[i]. The starts must begin at 0, rise
  // and stay below the height, and be at most kMaxUneven; anything else gives one band.
  RowBands(int height, std::span<const int> starts) : m_Height(std::max(height, 0)), m_Rows(std::max(m_Height, 1)) {
    m_Count = m_Height > 0 ? 1 : 0;
    if (starts.empty() || starts.size() > kMaxUneven || starts[0] != 0) return;
    for (size_t i = 1; i < starts.size(); ++i)
      if (starts[i] <= starts[i - 1] || starts[i] >= m_Height) return;
    std::copy(starts.begin(), starts.end(), m_Starts.begin());
    m_Count = static_cast<int>(starts.size());
    m_Uneven = true;
  }

  static constexpr size_t kMaxUneven = 64;

  int Count() const { return m_Count; }
  int Begin(int index) const { return m_Uneven ? m_Starts[static_cast<size_t>(index)] : index * m_Rows; }
  int End(int index) const {
    if (m_Uneven) return index + 1 < m_Count ? m_Starts[static_cast<size_t>(index + 1)] : m_Height;
    return std::min(m_Height, (index + 1) * m_Rows);
  }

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
  bool m_Uneven = false;
  std::array<int, kMaxUneven> m_Starts{};
};

// Places the bands of a picture drawn every frame so that each takes about as long: the
// time each band took is reported, and the next frame's bands are cut where the rows' cost,
// as those times spread it (evenly over each band's rows), adds up to equal shares. Chips
// bunched around the tool or a panel full of text then get thinner bands than the rows
// with little on them, and the threads finish together. Where the bands lie changes no
// pixel, only which thread draws it.
class BandBalancer {
 public:
  // The bands for a picture of `height` rows: at most `count`, and `count` even ones until
  // a frame of this height and count has been reported. Without a count, as many as
  // RowBands picks for the shared pool.
  RowBands Next(int height, int count);
  RowBands Next(int height) { return Next(height, RowBands(height).Count()); }
  // The time band `index` of the last Next took, in any unit the same every frame; may be
  // called for different bands from different threads at once.
  void Report(int index, double time) {
    if (index >= 0 && static_cast<size_t>(index) < m_Times.size()) m_Times[static_cast<size_t>(index)] = time;
  }
  // After every band of the frame has been drawn and reported.
  void EndFrame();

  // Rows per cost bin; band edges fall on bin edges.
  static constexpr int kBinRows = 8;

 private:
  int m_Height = 0, m_Count = 0;
  bool m_Known = false;  // m_Cost holds reported frames of this height and count
  // The last frame's time, all bands together: a band reported as longer (its thread was
  // taken away by the system for a while) counts as that long.
  double m_LastTotal = 0;
  std::vector<double> m_Cost;   // per bin, smoothed over frames
  std::vector<double> m_Fresh;  // per bin, from the last frame alone
  std::vector<double> m_Times;  // per band of the last Next; negative until reported
  std::vector<int> m_Starts;    // the last Next's band starts
};

}  // namespace engine
