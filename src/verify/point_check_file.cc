// The text of one point's check: space-separated fields in a fixed order,
// numbers in their shortest exact form, texts with their length first, so
// that what comes back is what was sent, bit for bit, and a cut-short text
// is refused.
#include <charconv>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "verify/point_check.h"

namespace tpd {
namespace {

// Turns a point's check into one line-headed text and back. Encoding appends every field through a
// Writer, and decoding pulls them through a Reader in the same sequence. The text carries no field
// names, so the two functions must change together, and the number in the header with them. A
// Reader remembers its first failure, which lets the decoder read straight through and judge the
// result once at the end.
constexpr std::string_view kHeader = "tpd-point 1";
constexpr std::string_view kEnd = "end";
constexpr std::size_t kMostValues = 10'000'000;  // no window holds more samples

// Every field ends in a space, the last one included, so the reader can tell a finished field from
// one cut in the middle.
class Writer {
 public:
  void number(double v) {
    char buf[32];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero; p marks where the digits stop.
    out_.append(buf, ec == std::errc() ? p : buf);
#else  // the browser's C++ library: 17 digits read back exactly too
    out_ += std::string(buf, static_cast<std::size_t>(std::snprintf(buf, sizeof buf, "%.17g", v)));
#endif
    out_ += ' ';
  }
  // Goes through double, exact up to 2^53. The shortest form may be an exponent, 100000 becoming
  // 1e+05, so the reader must parse counts as numbers too.
  void whole(long v) { number(static_cast<double>(v)); }
  void flag(bool v) { out_ += v ? "1 " : "0 "; }
  // The length counts bytes, so spaces, colons and newlines need no escaping: "a b" is written as
  // 3:a b and a space.
  void text(const std::string& v) {
    out_ += std::to_string(v.size()) + ":" + v + ' ';
  }
  // A lone dash stands for no value. A negative number has more characters before its space, so
  // the two cannot be confused.
  void maybe(const std::optional<double>& v) {
    if (v) number(*v); else out_ += "- ";
  }
  void numbers(const std::vector<double>& v) {
    whole(static_cast<long>(v.size()));
    for (double x : v) number(x);
  }
  std::string& str() { return out_; }

 private:
  std::string out_;
};

// Holds a view, not a copy: the text must outlive the reader. Once ok_ is false it stays false.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return in_.empty(); }

  double number() {
    double v = 0;
    const std::string_view t = token();
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole token must be used up, so 1.5x is refused rather than read as 1.5.
    if (ec != std::errc() || p != t.data() + t.size() || t.empty()) ok_ = false;
#else
    const std::string copy(t);
    char* end = nullptr;
    v = std::strtod(copy.c_str(), &end);
    // strtod skips leading white space, such as a tab, which from_chars refuses; the isspace test
    // keeps both branches alike.
    if (copy.empty() || end != copy.c_str() + copy.size() || std::isspace(static_cast<unsigned char>(copy[0])))
      ok_ = false;
#endif
    return v;
  }
  long whole(long most) {
    const double v = number();
    // Written as a negation so that NaN, which fails every comparison, is refused. The range is
    // checked before the cast, which is undefined for a double that long cannot hold.
    if (!(v >= 0 && v <= static_cast<double>(most) && v == std::floor(v))) {
      ok_ = false;
      return 0;
    }
    return static_cast<long>(v);
  }
  bool flag() {
    const std::string_view t = token();
    if (t != "0" && t != "1") ok_ = false;
    return t == "1";
  }
  std::string text() {
    const std::size_t colon = in_.find(':');
    std::size_t size = 0;
    if (!ok_ || colon == std::string_view::npos) return fail();
    auto [p, ec] = std::from_chars(in_.data(), in_.data() + colon, size);
    // Digits must run right up to the colon, so a colon from a later field is not accepted.
    // Subtracting on the right avoids the overflow that adding to a huge size could cause.
    if (ec != std::errc() || p != in_.data() + colon || colon == 0 || size >= in_.size() - colon) return fail();
    std::string v(in_.substr(colon + 1, size));
    in_.remove_prefix(colon + 1 + size);
    // The space must stand exactly where the length says the text ends; otherwise the length was
    // wrong.
    if (in_.empty() || in_.front() != ' ') return fail();
    in_.remove_prefix(1);
    return v;
  }
  std::optional<double> maybe() {
    if (in_.starts_with("- ")) {
      in_.remove_prefix(2);
      return std::nullopt;
    }
    return number();
  }
  std::vector<double> numbers() {
    const long count = whole(kMostValues);
    // Each value takes two characters at least.
    if (static_cast<std::size_t>(count) > in_.size() / 2) ok_ = false;
    // Allocates only after the count has passed both limits, so a short text claiming 9999999
    // values costs no memory.
    std::vector<double> v(ok_ ? static_cast<std::size_t>(count) : 0);
    for (double& x : v) {
      if (!ok_) break;
      x = number();
    }
    return v;
  }
  bool word(std::string_view w) { return token() == w; }

 private:
  std::string fail() {
    ok_ = false;
    return {};
  }
  std::string_view token() {
    // Without a delimiter the token may be cut short, so it is refused even if it reads as a valid
    // number.
    const std::size_t space = in_.find_first_of(" \n");
    if (!ok_ || space == std::string_view::npos) {
      ok_ = false;
      return {};
    }
    std::string_view t = in_.substr(0, space);
    in_.remove_prefix(space + 1);
    return t;
  }
  std::string_view in_;
  bool ok_ = true;
};

// Bounds the cast back to the enum. A kind numbered above Lost would encode but be refused on
// decoding.
constexpr int kLastFailure = static_cast<int>(SimulationResult::Failure::Lost);

}  // namespace

std::string encodePointCheck(const PointCheck& p) {
  Writer w;
  w.str() = std::string(kHeader) + "\n";
  w.number(p.point.alpha); w.number(p.point.emf); w.number(p.point.current0);
  w.number(p.timing.searchSeconds); w.number(p.timing.finalSeconds); w.whole(p.timing.searchRuns);
  w.whole(p.failure.point); w.whole(static_cast<int>(p.failure.kind)); w.text(p.failure.quoted); w.text(p.error);
  const PointFigures& f = p.figures;
  w.flag(f.reached); w.number(f.targetCurrent); w.number(f.steadyCurrent); w.text(f.reason);
  w.number(f.alpha); w.number(f.emf); w.number(f.udMean); w.number(f.idMean); w.number(f.idMin); w.number(f.idMax);
  w.number(f.rippleRmsPercent); w.number(f.ripplePP); w.flag(f.continuous);
  w.maybe(f.iurMean); w.numbers(f.iurLoops);
  w.whole(static_cast<long>(f.converters.size()));
  for (const ConverterFigures& c : f.converters) {
    w.text(c.name); w.number(c.plusMean); w.maybe(c.minusMean);
  }
  const ValveFigures& v = f.valves;
  w.number(v.meanMax); w.number(v.rmsMax); w.number(v.peakMax);
  w.number(v.reversePeakMax); w.number(v.forwardPeakMax); w.number(v.lossMax);
  w.maybe(f.floatingNeutralCurrent); w.maybe(f.secondaryRmsMax);
  w.numbers(f.t); w.numbers(f.ud); w.numbers(f.id);
  return w.str() + std::string(kEnd) + "\n";
}

std::optional<PointCheck> decodePointCheck(std::string_view text) {
  if (!text.starts_with(std::string(kHeader) + "\n")) return std::nullopt;
  Reader r(text.substr(kHeader.size() + 1));
  PointCheck p;
  // Each read is a statement of its own because the order matters; as arguments of one call they
  // could run in any order.
  p.point.alpha = r.number(); p.point.emf = r.number(); p.point.current0 = r.number();
  p.timing.searchSeconds = r.number(); p.timing.finalSeconds = r.number();
  p.timing.searchRuns = static_cast<int>(r.whole(1000000));
  p.failure.point = static_cast<int>(r.whole(3));
  p.failure.kind = static_cast<SimulationResult::Failure>(r.whole(kLastFailure));
  p.failure.quoted = r.text(); p.error = r.text();
  PointFigures& f = p.figures;
  f.reached = r.flag(); f.targetCurrent = r.number(); f.steadyCurrent = r.number(); f.reason = r.text();
  f.alpha = r.number(); f.emf = r.number(); f.udMean = r.number(); f.idMean = r.number(); f.idMin = r.number();
  f.idMax = r.number(); f.rippleRmsPercent = r.number(); f.ripplePP = r.number(); f.continuous = r.flag();
  f.iurMean = r.maybe(); f.iurLoops = r.numbers();
  // The encoder sets no such limit: a third converter would be written, then refused here.
  const long converters = r.whole(2);
  for (long n = 0; n < converters && r.ok(); ++n) {
    ConverterFigures c;
    c.name = r.text(); c.plusMean = r.number(); c.minusMean = r.maybe();
    f.converters.push_back(c);
  }
  ValveFigures& v = f.valves;
  v.meanMax = r.number(); v.rmsMax = r.number(); v.peakMax = r.number();
  v.reversePeakMax = r.number(); v.forwardPeakMax = r.number(); v.lossMax = r.number();
  f.floatingNeutralCurrent = r.maybe(); f.secondaryRmsMax = r.maybe();
  f.t = r.numbers(); f.ud = r.numbers(); f.id = r.numbers();
  // word() comes first, as it consumes the end mark and its newline; only then can atEnd() show
  // that nothing follows.
  if (!r.word(kEnd) || !r.ok() || !r.atEnd()) return std::nullopt;
  // The three series share one index, so unequal lengths are refused although each parsed well.
  if (f.ud.size() != f.t.size() || f.id.size() != f.t.size()) return std::nullopt;
  return p;
}

}  // namespace tpd
