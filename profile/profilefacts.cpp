/*
 * Turns one dive's readings into phases, marks and model figures. FindProfileFacts copies the
 * pressures into an array; Bends picks the corners of that curve, KindOf names each piece between
 * them, Runs joins the pieces, and the resulting runs are sorted into phases. Marks and the
 * model's outputs are read straight from the samples, so the way the curve is split doesn't affect
 * them. Order matters at the end: stops are told from bottom phases by the greatest depth, and the
 * ascent is sought from the last bottom phase.
 */
#include "profile/profilefacts.h"

#include <algorithm>
#include <cmath>

namespace {

enum class TKind { Level, Down, Up };

// Neighbouring runs share a reading: one's Last is the next one's First. Last - First is therefore
// a duration in reading steps, and both ends belong to the run.
struct TRun {
  TKind Kind;
  int First, Last;
};

// The readings where the curve bends: the ends of the straight pieces that keep every reading
// within PieceTolerance of its piece (the first and the last reading always among them).
std::vector<int> Bends(const std::vector<double>& d) {
  const int last = static_cast<int>(d.size()) - 1;
  std::vector<char> keep(d.size(), 0);
  keep.front() = keep.back() = 1;
  // Stretches still to be checked against their chord. With 0, 0.5, 1, 1, 1 the chord from 0 to 4
  // is furthest off at reading 2 (0.5 against 1), so 0-2 and 2-4 are checked next and both fit.
  // Neighbouring readings have nothing between them, which ends the splitting.
  std::vector<std::pair<int, int>> todo{{0, last}};
  while (!todo.empty()) {
    auto [a, b] = todo.back();
    todo.pop_back();
    int worst = -1;
    double worstOff = PieceTolerance;
    for (int i = a + 1; i < b; ++i) {
      double onPiece = d[a] + (d[b] - d[a]) * (i - a) / (b - a);
      double off = std::abs(d[i] - onPiece);
      if (off > worstOff) worstOff = off, worst = i;
    }
    if (worst < 0) continue;
    keep[worst] = 1;
    todo.push_back({a, worst});
    todo.push_back({worst, b});
  }
  std::vector<int> bends;
  for (int i = 0; i <= last; ++i)
    if (keep[i]) bends.push_back(i);
  return bends;
}

TKind KindOf(const std::vector<double>& d, int a, int b) {
  const double change = d[b] - d[a];
  const double rate = change / ((b - a) / static_cast<double>(ReadingsOfAMinute));
  if (std::abs(rate) <= LevelRate) return TKind::Level;
  return change > 0 ? TKind::Down : TKind::Up;
}

// The pieces as runs of one kind. A piece that changes less than LevelChange and is undone by the
// one beside it (a wiggle of the curve) is spent at a depth; a pause of less than a minute within
// a way down or up is part of it.
std::vector<TRun> Runs(const std::vector<double>& d) {
  const std::vector<int> bends = Bends(d);
  std::vector<TRun> pieces;
  for (size_t k = 1; k < bends.size(); ++k) pieces.push_back({KindOf(d, bends[k - 1], bends[k]), bends[k - 1], bends[k]});
  auto small = [&](const TRun& p) { return p.Kind != TKind::Level && std::abs(d[p.Last] - d[p.First]) < LevelChange; };
  auto undone = [&](const TRun& a, const TRun& b) { return small(a) && small(b) && a.Kind != b.Kind; };
  // Kept apart from the pieces, because undone compares the original kinds: were the first half of
  // a wiggle overwritten with Level, the second half would no longer find its partner.
  std::vector<TKind> kinds;
  for (size_t k = 0; k < pieces.size(); ++k) {
    const bool wiggle = (k > 0 && undone(pieces[k - 1], pieces[k])) || (k + 1 < pieces.size() && undone(pieces[k], pieces[k + 1]));
    kinds.push_back(wiggle ? TKind::Level : pieces[k].Kind);
  }
  std::vector<TRun> runs;
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (!runs.empty() && runs.back().Kind == kinds[k])
      runs.back().Last = pieces[k].Last;
    else
      runs.push_back({kinds[k], pieces[k].First, pieces[k].Last});
  }
  for (size_t k = 1; k + 1 < runs.size();) {
    const TRun& pause = runs[k];
    if (pause.Kind == TKind::Level && pause.Last - pause.First < ReadingsOfAMinute &&
        runs[k - 1].Kind == runs[k + 1].Kind && runs[k - 1].Kind != TKind::Level) {
      // The run before takes over the pause and the run after it: Down 0-4, Level 4-6, Down 6-10
      // becomes Down 0-10. k stays put, so a further pause behind the joined run is tested against
      // its new extent.
      runs[k - 1].Last = runs[k + 1].Last;
      runs.erase(runs.begin() + static_cast<long>(k), runs.begin() + static_cast<long>(k) + 2);
    } else {
      ++k;
    }
  }
  return runs;
}

TDepthPhase PhaseOf(const std::vector<double>& d, int first, int last) {
  auto [low, high] = std::minmax_element(d.begin() + first, d.begin() + last + 1);
  return {first, last, *low, *high};
}

double Mean(const std::vector<double>& d, int first, int last) {
  double sum = 0;
  for (int i = first; i <= last; ++i) sum += d[i];
  return sum / (last - first + 1);
}

std::vector<TFastAscent> FastAscents(const std::vector<double>& d) {
  std::vector<TFastAscent> fast;
  // Reading 0 is the start point the decoding puts before the first logged one, and the last
  // reading the surface point after the last: the steps from and to them were never measured.
  const int last = static_cast<int>(d.size()) - 1;
  for (int i = 2; i < last; ++i) {
    const double rate = (d[i - 1] - d[i]) * ReadingsOfAMinute;
    // The threshold is 1 + 3/64 bar a minute. A rise of 22/64 bar between two readings gives 1.031
    // and passes; 23/64 gives 1.078 and counts as fast.
    if (rate <= AscentRateLimit + DepthResolution * ReadingsOfAMinute) continue;
    if (!fast.empty() && fast.back().Last == i - 1) {
      fast.back().Last = i;
      fast.back().To = d[i];
      fast.back().FastestRate = std::max(fast.back().FastestRate, rate);
    } else {
      fast.push_back({i - 1, i, d[i - 1], d[i], rate});
    }
  }
  return fast;
}

std::vector<TMarkRun> MarkRuns(const TProfileDive& p) {
  std::vector<TMarkRun> runs;
  // Going through the dive once per mark gives the order by mark, then by time, and lets a reading
  // with several marks appear in a run of each.
  for (uint16_t mark : {MarkDown, MarkUp, MarkRbt, MarkBreathing}) {
    for (int i = 0; i <= p.LastSample; ++i) {
      if (!IsMarked(mark, p.Samples[i])) continue;
      if (!runs.empty() && runs.back().Mark == mark && runs.back().Last == i - 1)
        runs.back().Last = i;
      else
        runs.push_back({mark, i, i});
    }
  }
  return runs;
}

TComputerFacts ComputerFacts(const TProfileDive& p) {
  TComputerFacts c;
  for (int i = 0; i <= p.LastSample; ++i) {
    const TProfileSample& s = p.Samples[i];
    if (s.DecoLevel > 0) {
      // End was set to one past the last stop reading, so End == i means the previous reading had
      // a stop too and the run goes on.
      if (c.Deco.empty() || c.Deco.back().End != i) c.Deco.push_back({i, i, 0, i});
      TDecoRun& run = c.Deco.back();
      if (s.DecoLevel > run.DeepestLevel) run.DeepestLevel = s.DecoLevel, run.DeepestAt = i;
      // A stop still shown at the last reading has no reading after it, so End stays there; a run
      // that begins on that reading adds 0 to DecoReadings.
      run.End = std::min(i + 1, p.LastSample);
    } else if (s.NoStopTime < c.ShortestNoStop) {
      c.ShortestNoStop = s.NoStopTime;
      c.ShortestNoStopAt = i;
    }
    for (int j = 0; j < 8; ++j)
      if (s.Saturation[j] > c.HighestSaturation)
        c.HighestSaturation = s.Saturation[j], c.HighestCompartment = j + 1, c.HighestSaturationAt = i;
    // The highest percentage of the whole replay, at whichever reading it occurs.
    c.Cns = std::max<int>(c.Cns, s.CnsPercent);
  }
  for (const TDecoRun& run : c.Deco) c.DecoReadings += run.End - run.First;
  c.LevelAtEnd = p.Samples[p.LastSample].DecoLevel;
  return c;
}

}  // namespace

TProfileFacts FindProfileFacts(const TProfileDive& p, bool modelRun) {
  TProfileFacts f;
  f.LastSample = std::clamp(p.LastSample, 0, MaxSampleIndex);
  std::vector<double> d(static_cast<size_t>(f.LastSample) + 1);
  for (int i = 0; i <= f.LastSample; ++i) d[i] = SamplePressure(p.Samples[i]);
  // Of equally deep readings the first counts, so a level held at the greatest depth begins no
  // earlier than GreatestAt.
  f.GreatestAt = static_cast<int>(std::max_element(d.begin(), d.end()) - d.begin());
  f.Greatest = d[f.GreatestAt];
  f.Marks = MarkRuns(p);
  if (modelRun) f.Computer = ComputerFacts(p);
  // A single reading makes no piece, so there are no phases to look for.
  if (f.LastSample == 0) return f;

  std::vector<TRun> runs = Runs(d);
  // A start and an end spent near the surface belong to the way down and up.
  auto nearSurface = [&](const TRun& r) { return PhaseOf(d, r.First, r.Last).Deepest < LevelChange; };
  // The runs from first up to, but not including, end are the dive proper. At most one run is
  // dropped at each side, and the second test keeps a lone run from being dropped twice.
  size_t first = 0, end = runs.size();
  if (end > 0 && nearSurface(runs.front())) ++first;
  if (end > first && nearSurface(runs.back())) --end;
  if (first < end && runs[first].Kind == TKind::Down) f.Descent = PhaseOf(d, runs[first].First, runs[first].Last);
  for (size_t k = first; k < end; ++k) {
    const TRun& r = runs[k];
    if (r.Kind != TKind::Level) continue;
    TDepthPhase phase = PhaseOf(d, r.First, r.Last);
    // Tested before the minute's length, so a short level at the surface still counts as a
    // surfacing.
    if (phase.Deepest < SurfaceDepth) {
      f.Surfacings.push_back(phase);
      continue;
    }
    if (r.Last - r.First < ReadingsOfAMinute) continue;
    // The mean decides, so a single deeper reading hardly matters. After 3 bar the limit is
    // min(0.9, 1.5) = 0.9 bar; after 1.2 bar it is 0.6, and a level at 0.7 is a bottom phase.
    bool stop = r.First >= f.GreatestAt && Mean(d, r.First, r.Last) <= std::min(StopDepth, f.Greatest / 2);
    (stop ? f.Stops : f.Bottom).push_back(phase);
  }

  const int from = f.Bottom.empty() ? f.GreatestAt : f.Bottom.back().Last;
  // The dive may go deeper again after the last bottom phase without staying a minute, so the
  // ascent starts at the deepest reading from there on.
  const int start = static_cast<int>(std::max_element(d.begin() + from, d.end()) - d.begin());
  if (start < f.LastSample && d[start] >= SurfaceDepth) {
    int surface = start;
    while (surface < f.LastSample && d[surface] >= SurfaceDepth) ++surface;
    // When no reading falls below SurfaceDepth, surface ends up at the last reading.
    f.Ascent = TDepthPhase{start, surface, d[surface], d[start]};
  }
  f.FastAscents = FastAscents(d);
  return f;
}
