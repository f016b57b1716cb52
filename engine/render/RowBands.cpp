#include "engine/render/RowBands.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {
// Rows with nothing reported on them still count a little, so an empty stretch of the
// picture is not handed to one band however tall it is.
constexpr double kFloorShare = 0.02;
// How much of the cost each new frame replaces.
constexpr double kNewShare = 0.5;
// fn(bin, rows) for each bin that rows [begin, end) reach, with how many of its rows.
template <class Fn>
void ForEachBinPart(int begin, int end, Fn&& fn) {
  for (int y = begin; y < end;) {
    const int bin = y / BandBalancer::kBinRows, stop = std::min(end, (bin + 1) * BandBalancer::kBinRows);
    fn(bin, stop - y);
    y = stop;
  }
}
}  // namespace

RowBands BandBalancer::Next(int height, int count) {
  height = std::max(height, 0);
  count = std::clamp(count, height > 0 ? 1 : 0, std::max(height, 1));
  const RowBands even(height, height > 0 ? (height + count - 1) / count : 1);
  count = even.Count();
  const int bins = (height + kBinRows - 1) / kBinRows;
  if (height != m_Height || count != m_Count) {
    m_Height = height;
    m_Count = count;
    m_Known = false;
    m_Cost.assign(static_cast<size_t>(bins), 0.0);
    m_Fresh.assign(static_cast<size_t>(bins), 0.0);
    m_Times.assign(static_cast<size_t>(std::max(count, 0)), 0.0);
    m_Starts.reserve(static_cast<size_t>(std::max(count, 0)));
  }
  std::fill(m_Times.begin(), m_Times.end(), -1.0);
  m_Starts.clear();
  if (count <= 1 || !m_Known || bins < count || static_cast<size_t>(count) > RowBands::kMaxUneven) {
    for (int i = 0; i < count; ++i) m_Starts.push_back(even.Begin(i));
    return even;
  }
  double total = 0;
  for (double c : m_Cost) total += c;
  const double least = total > 0 ? total / bins * kFloorShare : 1.0;
  total += least * bins;
  // Each band ends at the bin edge nearest to where the cost so far reaches its share; a
  // bin holding more than a share leaves fewer, taller bands.
  m_Starts.push_back(0);
  double sum = 0;  // the bins before bin b
  int next = 1;
  for (int b = 0; b < bins && next < count; ++b) {
    const double cost = m_Cost[static_cast<size_t>(b)] + least;
    for (; next < count; ++next) {
      const double share = total * next / count;
      if (sum + cost < share) break;
      const int row = (share - sum <= sum + cost - share ? b : b + 1) * kBinRows;
      if (row > m_Starts.back() && row < height) m_Starts.push_back(row);
    }
    sum += cost;
  }
  return RowBands(height, m_Starts);
}

void BandBalancer::EndFrame() {
  const size_t bands = m_Starts.size();
  if (bands <= 1 || bands > m_Times.size()) return;
  for (size_t i = 0; i < bands; ++i)
    if (!(m_Times[i] >= 0)) return;  // a band was not drawn: nothing to learn from
  double total = 0;
  for (size_t i = 0; i < bands; ++i) total += m_Times[i] = std::min(m_Times[i], m_Known ? m_LastTotal : m_Times[i]);
  if (!(total > 0)) return;
  m_LastTotal = total;
  std::fill(m_Fresh.begin(), m_Fresh.end(), 0.0);
  for (size_t i = 0; i < bands; ++i) {
    const int begin = m_Starts[i], end = i + 1 < bands ? m_Starts[i + 1] : m_Height;
    if (end <= begin) continue;
    // Half of the band's time goes to its rows as the cost known so far shares it out, half
    // evenly: what was learnt about the rows inside a band is kept, and rows thought to
    // cost nothing can still be found to cost something.
    double known = 0;
    ForEachBinPart(begin, end, [&](int bin, int rows) { known += m_Cost[static_cast<size_t>(bin)] * rows / kBinRows; });
    const double t = m_Times[i], perRow = t / (end - begin);
    ForEachBinPart(begin, end, [&](int bin, int rows) {
      const double asKnown =
          m_Known && known > 0 ? t * (m_Cost[static_cast<size_t>(bin)] * rows / kBinRows) / known : perRow * rows;
      m_Fresh[static_cast<size_t>(bin)] += 0.5 * asKnown + 0.5 * perRow * rows;
    });
  }
  for (size_t b = 0; b < m_Cost.size(); ++b)
    m_Cost[b] = m_Known ? m_Cost[b] + kNewShare * (m_Fresh[b] - m_Cost[b]) : m_Fresh[b];
  m_Known = true;
}

}  // namespace engine
